#pragma once

#include <QWidget>

#include <memory>

class ClinicContext;
class PagedQueryModel;
namespace Ui {
class TFormBEKLEYENLER;
}

// The waiting patients an examination can be moved to ("BELEYEN HASTALAR"); a double click on
// one moves the examination of visit protocolNo there.
class TFormBEKLEYENLER : public QWidget
{
    Q_OBJECT

public:
    // Reads the waiting list; throws DatabaseError.
    TFormBEKLEYENLER(ClinicContext &context, const QString &protocolNo, qint64 patientNo,
                     QWidget *parent = nullptr);
    ~TFormBEKLEYENLER() override;

signals:
    // The examination was moved; the screen it came from starts afresh.
    void transferred();

private:
    void showTargets();
    void transferRow(int row);

    std::unique_ptr<Ui::TFormBEKLEYENLER> m_ui;
    ClinicContext &m_context;
    QString m_protocolNo;
    PagedQueryModel *m_targets;
};
