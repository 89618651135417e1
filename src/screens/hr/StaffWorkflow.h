#pragma once

#include "core/Money.h"
#include "db/StaffRepository.h"
#include "reports/ReportDocument.h"

#include <QDate>
#include <QStringList>

#include <optional>

class ClinicContext;

// The human resources screen's actions: the staff register, salary payments with their net,
// the staff documents copied into the clinic folder, deleting and printing.
class StaffWorkflow
{
public:
    using Register = StaffRepository::Register;

    static const QStringList Genders;
    static const QStringList PayIntervals;
    static const QStringList PaymentTypes;

    // A payment as typed; amounts as the boxes hold them.
    struct PaymentInput
    {
        QString name;
        QString type;
        QDate date;
        QString account;
        QString total;
        QString deduction;
        QString note;
    };

    // A document as typed on "BELGE EKLE".
    struct DocumentInput
    {
        QString name;
        QString documentName;
        QString note;
        QDate date;
    };

    explicit StaffWorkflow(ClinicContext &context)
        : m_context(context)
    {
    }

    // The net paid: the total less the deduction, an empty box counting as nothing; none while
    // both boxes are empty or either holds no amount.
    static std::optional<Money> net(const QString &total, const QString &deduction);
    // "Net Ödenen" as shown beside the two boxes.
    static QString netText(const QString &total, const QString &deduction);

    // "KAYDET" on "ÇALIŞAN EKLE": a name is required, telephone numbers are kept in their one
    // stored form. True when stored.
    bool addMember(StaffMember member);
    // "KAYDET" on "MAAŞ ÖDEME EKLE": a payment has a type and a total above zero, and no
    // deduction above its total. True when stored.
    bool addPayment(const PaymentInput &input);

    // The folder staff documents are copied into, in the clinic folder in use.
    QString documentsFolder() const;
    // "BELGE SEÇ": the checks and the file dialog; the chosen file, waiting for "KAYDET", or
    // none when stopped (the user was told why). Nothing is copied yet.
    std::optional<QString> chooseDocument(const DocumentInput &input);
    // "KAYDET" on "BELGE EKLE": copies the chosen file and records it, both or neither; true
    // when recorded.
    bool saveDocument(const DocumentInput &input, const std::optional<QString> &chosen);
    // Opens the file a document row's stored path names.
    void openDocument(const QString &stored);

    // Asks, then deletes a row of a register (with a document, its file when that is the row's
    // alone in the clinic's attachment folders); true when the row was deleted.
    bool remove(Register which, qint64 no, const QString &stored = QString());

    // The staff names the payment and document tabs offer, each once; empty when they could
    // not be read (the user was told why).
    QStringList memberNames() const;
    // The rows a list shows, printed; none for the documents, or when the rows could not be
    // read (the user was told why).
    std::optional<ReportDocument> report(Register which,
                                         const StaffRepository::Filter &filter) const;

private:
    bool requireNames(const DocumentInput &input) const;
    // The staff member's no as the rows keep it; empty when nobody has that name.
    QString memberNo(const QString &name) const;

    ClinicContext &m_context;
};
