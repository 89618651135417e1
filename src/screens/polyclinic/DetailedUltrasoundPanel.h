#pragma once

#include "db/DetailedUltrasound.h"

#include <QObject>

class ClinicContext;
class MeasurementEdit;
class QWidget;
struct ExaminationState;
namespace Ui {
class ExtraDetailTab;
}

// The detailed ultrasound tab: the report's texts to and from the tab, the ages and weight the
// measurements give while they are typed, "Hesapla" filling the weight and week texts, the
// pregnancy's growth chart, and the tab's save and print buttons.
class DetailedUltrasoundPanel : public QObject
{
    Q_OBJECT

public:
    DetailedUltrasoundPanel(ClinicContext &context, ExaminationState &state, Ui::ExtraDetailTab &ui,
                            QWidget *screen);

    // Shows the called visit's stored report (the texts the form does not hold), or an empty
    // tab, with the save caption; reads the patient's other reports for the growth chart.
    void showCalled();
    // The report as the tab shows it, without the patient and visit.
    DetailedUltrasound onScreen() const;

    void save();
    void print();
    // Writes the computed weight and week texts into their boxes, asking before it replaces a
    // text the doctor typed.
    void fillComputed();
    // Warns of the first measurement box whose text is refused and puts the focus there.
    bool measurementsAccepted();

private:
    struct Box
    {
        QString column;
        QWidget *widget; // a QLineEdit or a QPlainTextEdit
    };

    void showReading();
    void offerText(QWidget *box, const QString &name, const QString &text);

    ClinicContext &m_context;
    ExaminationState &m_state;
    Ui::ExtraDetailTab &m_ui;
    QWidget *m_screen;
    QList<Box> m_boxes;
    QList<MeasurementEdit *> m_measurements;
    // The patient's reports of other visits, for the growth chart.
    QList<DetailedUltrasound> m_otherReports;
};
