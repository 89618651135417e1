#pragma once

#include "screens/polyclinic/ExaminationForm.h"

#include <QHash>
#include <QObject>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Keeps the examination screen's widgets and the ExaminationForm in step. The program's
// own writes reach the widgets with their signals blocked, so every change a widget reports
// is the user's.
class FormBinder : public QObject
{
    Q_OBJECT

public:
    explicit FormBinder(ExaminationForm &form, QObject *parent = nullptr);

    void bind(QLineEdit *edit, ExaminationForm::Field field);
    void bind(QPlainTextEdit *memo, ExaminationForm::Field field);
    void bind(QComboBox *combo, ExaminationForm::Field field);

    QWidget *widgetOf(ExaminationForm::Field field) const { return m_widgets.value(field); }
    bool isBound(const QWidget *widget) const;

private:
    void show(ExaminationForm::Field field, const QString &text);
    void userChanged(ExaminationForm::Field field, const QString &text);

    ExaminationForm &m_form;
    QHash<int, QWidget *> m_widgets;
};
