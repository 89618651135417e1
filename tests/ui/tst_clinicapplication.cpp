/*
 * Checks that an exception thrown from a signal handler is caught by ClinicApplication, shown
 * through its prompter and does not stop event handling. A custom main builds the application
 * first and gives it to the test, so the test can swap in a scripted prompter.
 */
#include "ScriptedPrompter.h"
#include "db/DatabaseError.h"
#include "ui/ClinicApplication.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

// An error that escapes a handler is shown and the program goes on.
class TestClinicApplication : public QObject
{
    Q_OBJECT

public:
    // Takes the application by reference, because main() builds it before the test object.
    explicit TestClinicApplication(ClinicApplication &app)
        : m_app(app)
    {
    }

private slots:
    void escapedErrorsAreShownAndTheProgramGoesOn()
    {
        ScriptedPrompter prompter;
        // Errors the application catches are shown through this prompter, so the test can read
        // their texts.
        m_app.setPrompter(&prompter);
        QPushButton button;
        int clicks = 0;
        // The first click throws a DatabaseError and the second a std::runtime_error, so both
        // kinds of exception are covered.
        connect(&button, &QPushButton::clicked, this, [&clicks] {
            if (++clicks == 1)
                throw DatabaseError(QStringLiteral("disk I/O error"));
            throw std::runtime_error("beklenmedik");
        });
        button.show();
        // Waits until the button is on screen so the simulated clicks reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(&button, Qt::LeftButton);
        // The second click arriving shows that event handling went on after the first exception.
        QCOMPARE(clicks, 2);
        QCOMPARE(prompter.texts().size(), 2);
        QVERIFY(prompter.texts()[0].endsWith(QStringLiteral("disk I/O error")));
        QVERIFY(prompter.texts()[1].endsWith(QStringLiteral("beklenmedik")));
        QVERIFY(prompter.texts()[0].startsWith(QStringLiteral("Beklenmeyen bir hata oluştu")));
        // Unset before the local prompter is destroyed at the end of the test.
        m_app.setPrompter(nullptr);
    }

private:
    ClinicApplication &m_app;
};

int main(int argc, char *argv[])
{
    // Built here instead of with QTEST_MAIN, so the test runs under ClinicApplication's own event
    // handling.
    ClinicApplication app(argc, argv);
    TestClinicApplication test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clinicapplication.moc"
