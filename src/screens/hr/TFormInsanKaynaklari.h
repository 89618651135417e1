#pragma once

#include "screens/hr/StaffWorkflow.h"

#include <QDialog>

#include <functional>

class ClinicContext;
class DateEdit;
class MoneyEdit;
class PhoneEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class StaffListPanel;
struct StaffListKind;

// "İNSAN KAYNAKLARI": the staff register, salary payments and staff documents, each entered on
// one side tab and listed on the other.
class TFormInsanKaynaklari : public QDialog
{
    Q_OBJECT

public:
    // Shows what a "Raporla" prints; by default the print preview.
    using ReportViewer = std::function<void(const ReportDocument &)>;

    explicit TFormInsanKaynaklari(ClinicContext &ctx);

    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

private:
    QWidget *buildMemberEntry();
    QWidget *buildPaymentEntry();
    QWidget *buildDocumentEntry();
    QWidget *sideTabs(const QString &name, const QString &entryTitle, QWidget *entry,
                      const QString &listTitle, StaffListPanel *list);
    StaffListPanel *listPanel(const StaffListKind &kind);
    QComboBox *memberChoice(const char *name);
    // Fills the staff name lists anew, each name once, keeping what each shows.
    void fillMemberNames();
    void clearMemberEntry();
    void clearPaymentEntry();
    void clearDocumentEntry();
    void saveMember();
    void savePayment();
    void chooseDocument();
    void saveDocument();
    StaffWorkflow::DocumentInput documentInput() const;

    ClinicContext &m_ctx;
    StaffWorkflow m_workflow;
    ReportViewer m_viewer;

    // "ÇALIŞAN EKLE"
    QLineEdit *m_memberName = nullptr;
    PhoneEdit *m_phone1 = nullptr;
    PhoneEdit *m_phone2 = nullptr;
    QLineEdit *m_mail = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QPlainTextEdit *m_address2 = nullptr;
    QComboBox *m_gender = nullptr;
    DateEdit *m_birthDate = nullptr;
    QLineEdit *m_tcNo = nullptr;
    QLineEdit *m_sgkNo = nullptr;
    QLineEdit *m_taxNo = nullptr;
    QLineEdit *m_hours = nullptr;
    QComboBox *m_payInterval = nullptr;
    DateEdit *m_startDate = nullptr;

    // "MAAŞ ÖDEME EKLE"
    QComboBox *m_payee = nullptr;
    QComboBox *m_paymentType = nullptr;
    DateEdit *m_paymentDate = nullptr;
    QLineEdit *m_account = nullptr;
    MoneyEdit *m_total = nullptr;
    MoneyEdit *m_deduction = nullptr;
    QLineEdit *m_net = nullptr;
    QPlainTextEdit *m_paymentNote = nullptr;

    // "BELGE EKLE"
    QComboBox *m_documentOwner = nullptr;
    QLineEdit *m_documentName = nullptr;
    QPlainTextEdit *m_documentNote = nullptr;
    DateEdit *m_documentDate = nullptr;
    QLineEdit *m_chosenFile = nullptr;
    std::optional<QString> m_chosen; // the document chosen, copied when saved

    StaffListPanel *m_members = nullptr;
    StaffListPanel *m_payments = nullptr;
    StaffListPanel *m_documents = nullptr;
};
