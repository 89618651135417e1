#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class ClinicContext;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TANAFORM;

// The login window: an on-screen keypad for the login code, the information line about a
// database on another computer, the login picture, and the connection watchdog, which runs as
// long as the program does. Closing it ends the program.
class TMdiForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMdiForm(ClinicContext &ctx, QWidget *parent = nullptr);

    // How the program ends (VAZGEÇ, closing the window, the main menu's exit).
    void setEndProgram(std::function<void()> endProgram);
    TANAFORM *mainMenu() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildKeypad();
    void formShow();
    void centerOnScreen();
    void remoteConnect();
    void appendDigit(const QString &digit);
    void login();
    void showCodeLength();
    void loadLoginPicture();
    int scaled(double designPixels) const;
    void setScaledFont(QWidget *widget, int designPixels, bool bold = false) const;

    ClinicContext &m_ctx;
    double m_scale;
    std::function<void()> m_endProgram;
    bool m_shown = false;

    QLabel *m_picture;
    QLabel *m_codeLength;
    QLabel *m_info;              // bilgilendirme
    QLineEdit *m_code;           // Edit1, never shown
    QLineEdit *m_folder;         // sEdit9
    QCheckBox *m_firstLogin;     // İlkGiris
    QCheckBox *m_billedOnly;     // SadeceFaturali
    QPushButton *m_remoteSwitch; // sBitBtn7
    QPointer<TANAFORM> m_mainMenu;
};
