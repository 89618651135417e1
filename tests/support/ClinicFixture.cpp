#include "ClinicFixture.h"

#include <QStandardPaths>
#include <QTest>

ClinicFixture::ClinicFixture()
    : clock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)))
    , m_previousHome(qgetenv("KORVELA_HOME"))
{
    QStandardPaths::setTestModeEnabled(true);
    if (!m_dir.isValid())
        qFatal("ClinicFixture: no temporary folder");
    qputenv("KORVELA_HOME", m_dir.path().toUtf8());
    m_db = std::make_unique<Database>();
    m_db->open(m_dir.path());
    m_settings = std::make_unique<UserSettings>(m_dir.filePath(QStringLiteral("ayarlar")));
}

ClinicFixture::~ClinicFixture()
{
    m_db.reset();
    if (m_previousHome.isEmpty())
        qunsetenv("KORVELA_HOME");
    else
        qputenv("KORVELA_HOME", m_previousHome);
}

std::unique_ptr<Database> ClinicFixture::openSecondConnection() const
{
    auto second = std::make_unique<Database>();
    second->open(m_dir.path(), false);
    return second;
}
