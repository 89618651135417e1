#include "ClinicFixture.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

ClinicFixture::ClinicFixture(int busyTimeoutMs)
    : clock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)))
    , m_previousHome(qgetenv("KORVELA_HOME"))
{
    QStandardPaths::setTestModeEnabled(true);
    if (!m_dir.isValid())
        qFatal("ClinicFixture: no temporary folder");
    qputenv("KORVELA_HOME", m_dir.path().toUtf8());
    auto database = std::make_unique<Database>(busyTimeoutMs);
    database->open(m_dir.path());
    m_context = std::make_unique<ClinicContext>(
        std::move(database), std::make_unique<UserSettings>(settingsFolder()),
        ClinicContext::Desktop{prompter, choosers, shell, clock, background});
}

ClinicFixture::~ClinicFixture()
{
    // Every question a test caused was answered as the test meant, and none was left over.
    QVERIFY2(prompter.unansweredQuestions() == 0, "a question nobody answered");
    QVERIFY2(prompter.pendingAnswers() == 0, "an answer nobody asked for");
    m_context.reset();
    if (m_previousHome.isEmpty())
        qunsetenv("KORVELA_HOME");
    else
        qputenv("KORVELA_HOME", m_previousHome);
}

QString ClinicFixture::settingsFolder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("ayarlar"));
}

std::unique_ptr<Database> ClinicFixture::openSecondConnection() const
{
    auto second = std::make_unique<Database>();
    second->open(m_dir.path(), false);
    return second;
}
