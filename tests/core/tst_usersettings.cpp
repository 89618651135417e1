#include "core/DatabasePassword.h"
#include "core/UserSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestUserSettings : public QObject
{
    Q_OBJECT

private slots:
    void absentAndEmptyDiffer()
    {
        QTemporaryDir dir;
        UserSettings settings(dir.path());
        QCOMPARE(settings.value(SettingKeys::VeritabaniYOLU), std::nullopt);
        settings.setValue(SettingKeys::VeritabaniYOLU, QString());
        QCOMPARE(settings.value(SettingKeys::VeritabaniYOLU), std::optional<QString>(QString()));
        settings.remove(SettingKeys::VeritabaniYOLU);
        QVERIFY(!settings.contains(SettingKeys::VeritabaniYOLU));
    }

    void valuesLandInTheirStoreUnderTheirNames()
    {
        QTemporaryDir dir;
        {
            UserSettings settings(dir.path());
            settings.setValue(SettingKeys::TEMA, QStringLiteral("TUURKUAZ (internal)"));
            settings.setValue(SettingKeys::PROTOKOL_NO, QStringLiteral("7000000005"));
            settings.setValue(SettingKeys::userActiveKey(3), QStringLiteral("1"));
            settings.setValue(SettingKeys::VeritabaniYOLU, QStringLiteral("\\\\SUNUCU\\klinik, A"));
        }
        QSettings zizozu(dir.filePath(QStringLiteral("TESMA/ZIZOZU.conf")), QSettings::IniFormat);
        QSettings korvela(dir.filePath(QStringLiteral("TESMA/KORVELA.conf")), QSettings::IniFormat);
        QCOMPARE(zizozu.value(QStringLiteral("TEMA")).toString(),
                 QStringLiteral("TUURKUAZ (internal)"));
        QCOMPARE(korvela.value(QStringLiteral("PROTOKOL_NO")).toString(),
                 QStringLiteral("7000000005"));
        QCOMPARE(korvela.value(QStringLiteral("K3Aktif")).toString(), QStringLiteral("1"));
        QVERIFY(!zizozu.contains(QStringLiteral("PROTOKOL_NO")));

        // A second program on the same profile reads what the first wrote.
        UserSettings again(dir.path());
        QCOMPARE(again.text(SettingKeys::VeritabaniYOLU), QStringLiteral("\\\\SUNUCU\\klinik, A"));
        QCOMPARE(again.text(SettingKeys::userNameKey(5)), QString());
    }

    void databasePasswordDefaultsUntilConfigured()
    {
        QTemporaryDir dir;
        UserSettings settings(dir.path());
        const QString standard = DatabasePassword::current(settings);
        QVERIFY(!standard.isEmpty());
        settings.setValue(SettingKeys::VeritabaniSifresi, QString());
        QCOMPARE(DatabasePassword::current(settings), standard);
        settings.setValue(SettingKeys::VeritabaniSifresi, QStringLiteral("sunucu-sifresi"));
        QCOMPARE(DatabasePassword::current(settings), QStringLiteral("sunucu-sifresi"));
    }
};

QTEST_APPLESS_MAIN(TestUserSettings)
#include "tst_usersettings.moc"
