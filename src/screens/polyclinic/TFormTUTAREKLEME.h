#pragma once

#include <QWidget>

#include <memory>

class ClinicContext;
struct Examination;
namespace Ui {
class TFormTUTAREKLEME;
}

// "HİZMET GÜNCELLEME": the service and amount an examination is billed with.
class TFormTUTAREKLEME : public QWidget
{
    Q_OBJECT

public:
    // Shows the examination with the clinic's services; throws DatabaseError.
    TFormTUTAREKLEME(ClinicContext &context, const Examination &examination,
                     QWidget *parent = nullptr);
    ~TFormTUTAREKLEME() override;

signals:
    // The examination is billed as another service; the lists showing it read it again.
    void updated();

private:
    void loadServices(const QString &current);
    void save();

    std::unique_ptr<Ui::TFormTUTAREKLEME> m_ui;
    ClinicContext &m_context;
    QString m_protocolNo;
};
