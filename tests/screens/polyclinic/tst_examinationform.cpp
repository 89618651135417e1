/*
 * Tests ExaminationForm on its own through setValue and value. Twin fields on the two tabs copy
 * each other only for Origin::User input, while epicrisis fields are rebuilt from their trigger
 * fields whatever the origin. valueChanged fires only when a stored value really changes. Each
 * slot builds a fresh form, and data rows reach one slot through QFETCH, with fields passed as
 * ints and cast back to F::Field.
 */
#include "screens/polyclinic/ExaminationForm.h"

#include <QSignalSpy>
#include <QTest>

using F = ExaminationForm;
using Origin = ExaminationForm::Origin;

class TestExaminationForm : public QObject
{
    Q_OBJECT

private slots:
    void mirrorFollowsTypingOnly()
    {
        ExaminationForm form;
        // Typing copies JG into G and, on the next step, G back into JG, so the copy works in both
        // directions.
        form.setValue(F::JG, QStringLiteral("2"), Origin::User);
        QCOMPARE(form.value(F::G), QStringLiteral("2"));
        form.setValue(F::G, QStringLiteral("3"), Origin::User);
        QCOMPARE(form.value(F::JG), QStringLiteral("3"));
        // Loading one copy leaves the other as it was.
        form.setValue(F::P, QStringLiteral("1"));
        QCOMPARE(form.value(F::JP), QString());
        form.setValue(F::JKadinKanGrubu, QStringLiteral("A Rh +"), Origin::User);
        QCOMPARE(form.value(F::KadinKanGrubu), QStringLiteral("A Rh +"));
        // Fields of one tab only have no twin.
        QCOMPARE(F::twinOf(F::Vajen), std::nullopt);
        QCOMPARE(F::twinOf(F::JKullandigiIlaclar), std::optional<F::Field>(F::KullandigiIlaclar));
    }

    void epicrisisFollowsItsTriggers_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("epicrisis");
        QTest::addColumn<QString>("expected");
        QTest::newRow("complaint")
            << int(F::Sikayet) << "Kasık ağrısı" << int(F::EpiSikayet) << "Kasık ağrısı";
        QTest::newRow("past diseases")
            << int(F::GecmisHastaliklar) << "Astım" << int(F::EpiOzgecmis) << "Astım\r\n";
        QTest::newRow("operations")
            << int(F::Operasyonlar) << "Sezaryen" << int(F::EpiOzgecmis) << "\r\nSezaryen";
        QTest::newRow("family") << int(F::AileviHastaliklar) << "Diyabet" << int(F::EpiSoygecmis)
                                << "Diyabet";
        QTest::newRow("medication") << int(F::KullandigiIlaclar) << "Folik asit"
                                    << int(F::EpiKullandigiIlaclar) << "Folik asit";
        QTest::newRow("result") << int(F::JSonuc) << "Kontrol" << int(F::EpiKararSonuc)
                                << "\r\nKontrol";
        // Unlike EpiOzgecmis, findings skip empty parts: NST alone gives its text with no
        // separators.
        QTest::newRow("only NST") << int(F::NST) << "Reaktif" << int(F::EpiMuayeneBulgulari)
                                  << "Reaktif";
        QTest::newRow("gynaecology typed")
            << int(F::JSikayet) << "Akıntı" << int(F::EpiSikayet) << "Akıntı";
    }
    void epicrisisFollowsItsTriggers()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, epicrisis);
        QFETCH(QString, expected);
        ExaminationForm form;
        form.setValue(F::Field(field), text, Origin::User);
        QCOMPARE(form.value(F::Field(epicrisis)), expected);
    }

    void findingsTextInItsOrder()
    {
        ExaminationForm form;
        form.setValue(F::NST, QStringLiteral("NST"));
        form.setValue(F::JDiger, QStringLiteral("jdiger"));
        form.setValue(F::Vajen, QStringLiteral("vajen"));
        form.setValue(F::FizikMuayene, QStringLiteral("muayene"));
        form.setValue(F::USG, QStringLiteral("usg"));
        form.setValue(F::EGO, QStringLiteral("ego"));
        // These values are loaded, not typed, yet feed the findings in a fixed order unlike the
        // order they were set in, and EGO takes no part.
        QCOMPARE(form.value(F::EpiMuayeneBulgulari),
                 QStringLiteral("muayene\r\nvajen\r\nusg\r\njdiger\r\nNST"));
    }

    void epicrisisComplaintCopiesBackWithoutPingPong()
    {
        ExaminationForm form;
        QSignalSpy changes(&form, &ExaminationForm::valueChanged);
        // The epicrisis complaint is copied back to Sikayet but not on to JSikayet, since that
        // copy is not typing; the spy counts one signal per changed field.
        form.setValue(F::EpiSikayet, QStringLiteral("Bulantı"), Origin::User);
        QCOMPARE(form.value(F::Sikayet), QStringLiteral("Bulantı"));
        QCOMPARE(form.value(F::JSikayet), QString());
        QCOMPARE(changes.count(), 2);
        changes.clear();
        // An unchanged value fires no signal and does not write back into the epicrisis.
        form.setValue(F::Sikayet, QStringLiteral("Bulantı"));
        QCOMPARE(changes.count(), 0);
    }

    void clearingLeavesNothingBehind()
    {
        ExaminationForm form;
        form.setValue(F::GecmisHastaliklar, QStringLiteral("Astım"), Origin::User);
        form.setValue(F::Tedavi, QStringLiteral("Demir"), Origin::User);
        form.clear();
        // clear() must empty every index below FieldCount, derived epicrisis values included; a
        // failure prints the index.
        for (int field = 0; field < F::FieldCount; ++field)
            QVERIFY2(form.value(F::Field(field)).isEmpty(), qPrintable(QString::number(field)));
    }
};

QTEST_GUILESS_MAIN(TestExaminationForm)
#include "tst_examinationform.moc"
