#pragma once

#include <QWidget>

#include <memory>

// A widget that is one Designer form, for the parts a screen is composed of. The form's
// controls are reached through ui().
template <typename Form>
class FormWidget : public QWidget
{
public:
    explicit FormWidget(QWidget *parent = nullptr)
        : QWidget(parent)
        , m_ui(std::make_unique<Form>())
    {
        m_ui->setupUi(this);
    }

    Form &ui() { return *m_ui; }
    const Form &ui() const { return *m_ui; }

private:
    std::unique_ptr<Form> m_ui;
};
