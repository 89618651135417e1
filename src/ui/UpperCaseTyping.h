#pragma once

#include <QObject>

class QWidget;

// Makes a text box, memo or editable list type Turkish capitals as the user types
// ("i" gives "İ", "ı" gives "I").
class UpperCaseTyping : public QObject
{
    Q_OBJECT

public:
    static void install(QWidget *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
