#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "db/AttachmentRepository.h"
#include "screens/polyclinic/AttachmentPanel.h"
#include "screens/polyclinic/AttachmentsTab.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"
#include "ui/TypedDateTimeEdit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// Images and documents attached to a called examination through the real screen: chosen,
// copied into the clinic folder, saved, listed, filtered, opened and deleted.
using GuiTesting::child;
using GuiTesting::doubleClickRow;

class TestAttachments : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;
    TFormPOLIKLINIK *m_screen = nullptr;
    QTemporaryDir m_elsewhere; // where the doctor's files come from
    ClinicRecords::AdmissionRow m_visit;

    AttachmentPanel *documents() const
    {
        return child<AttachmentsTab>(m_screen, QStringLiteral("belgeResimSekmesi"))->documents();
    }
    AttachmentPanel *pictures() const
    {
        return child<AttachmentsTab>(m_screen, QStringLiteral("belgeResimSekmesi"))->pictures();
    }

    QString sourceFile(const QString &name, const QByteArray &content)
    {
        QFile file(m_elsewhere.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    QString folderOf(const char *name) const
    {
        return QDir(m_clinic->folder()).filePath(QLatin1String(name));
    }

    // Types the name, picks the file in the dialog by clicking the choose area.
    void choose(AttachmentPanel *panel, const QString &name, const QString &file)
    {
        panel->nameEdit()->setText(name);
        m_clinic->choosers.answers << file;
        QTest::mouseClick(panel->chooseEdit(), Qt::LeftButton);
    }

    void attach(AttachmentPanel *panel, const QString &name, const QString &file,
                const QString &note = QString())
    {
        choose(panel, name, file);
        panel->noteMemo()->setPlainText(note);
        panel->saveButton()->click();
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Veritabanına başarıyla kaydedildi. "));
    }

    QStringList column(AttachmentPanel *panel, int column) const
    {
        QStringList values;
        QAbstractItemModel *model = panel->grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, column).data().toString();
        return values;
    }

private slots:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void init()
    {
        m_clinic = new ClinicFixture;
        m_visit = ClinicRecords::waitingVisit(m_clinic->db(), m_clinic->clock.today());
        m_screen = new TFormPOLIKLINIK(m_clinic->context());
        m_screen->resize(1366, 768);
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen));
        doubleClickRow(child<QTableView>(m_screen, QStringLiteral("DBGrid6")), 0, 3);
        QVERIFY(m_screen->state().HastaSecildi);
    }

    void cleanup()
    {
        m_clinic->prompter.answer({true});
        m_screen->close();
        delete m_screen;
        delete m_clinic;
    }

    void nameComesFirstAndStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("told");
        QTest::newRow("no name") << ""
                                 << "Lütfen Belge Adı Giriniz.";
        QTest::newRow("up two folders") << "../../x"
                                        << "Dosya adında";
        QTest::newRow("into a folder") << "a/b"
                                       << "Dosya adında";
        QTest::newRow("the folder above") << ".."
                                          << "Dosya adı \"..\"";
    }
    void nameComesFirstAndStaysInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, told);
        documents()->nameEdit()->setText(name);
        QTest::mouseClick(documents()->chooseEdit(), Qt::LeftButton);
        QVERIFY2(m_clinic->prompter.lastText().startsWith(told),
                 qPrintable(m_clinic->prompter.lastText()));
        QVERIFY(m_clinic->choosers.asked.isEmpty());
        // Nothing chosen, nothing saved.
        documents()->nameEdit()->setText(QStringLiteral("rapor1"));
        documents()->saveButton()->click();
        QCOMPARE(m_clinic->prompter.lastText(), QStringLiteral("Lürfen Önce Belge Seçiniz.."));
        QVERIFY(!QFileInfo::exists(folderOf("HASTAMUAYENEBELGELERI")));
    }

    // Two files under one name: the second copy gets the next free name, and each record keeps
    // its own file.
    void documentsAttachedOpenedAndDeleted()
    {
        const QString first = sourceFile(QStringLiteral("lab.PDF"), "birinci");
        const QString second = sourceFile(QStringLiteral("lab2.PDF"), "ikinci");
        choose(documents(), QStringLiteral("rapor1"), first);
        const QString folder = folderOf("HASTAMUAYENEBELGELERI");
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Belgeniz başarıyla %1%2 klasörüne kaydedildi.\r Veritabanına "
                                "eklemek için Kaydet düğmesine tıklamanız gerekir..")
                     .arg(QDir::toNativeSeparators(folder), QDir::separator()));
        QCOMPARE(documents()->chooseEdit()->text(), first);
        documents()->noteMemo()->setPlainText(QStringLiteral("Hemogram"));
        documents()->saveButton()->click();
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Veritabanına başarıyla kaydedildi. "));
        QVERIFY(documents()->nameEdit()->text().isEmpty());
        QVERIFY(documents()->chooseEdit()->text().isEmpty());

        choose(documents(), QStringLiteral("rapor1"), second);
        QVERIFY2(m_clinic->prompter.lastText().endsWith(
                     QStringLiteral("\"rapor1.PDF\" adında bir dosya zaten bulunduğundan bu "
                                    "dosya \"rapor1 (2).PDF\" adıyla kaydedildi.")),
                 qPrintable(m_clinic->prompter.lastText()));
        documents()->saveButton()->click();

        QCOMPARE(column(documents(), AttachmentRepository::DosyaAdi),
                 (QStringList{"rapor1", "rapor1"}));
        const QStringList files = column(documents(), AttachmentRepository::DosyaKonumu);
        QCOMPARE(files, (QStringList{QDir(folder).filePath(QStringLiteral("rapor1 (2).PDF")),
                                     QDir(folder).filePath(QStringLiteral("rapor1.PDF"))}));
        for (const auto &[file, content] : {std::pair{files[0], QByteArray("ikinci")},
                                            std::pair{files[1], QByteArray("birinci")}}) {
            QFile copy(file);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), content);
        }
        QCOMPARE(column(documents(), AttachmentRepository::DosyaTarihi).first(),
                 QStringLiteral("10.03.2026"));
        QCOMPARE(column(documents(), AttachmentRepository::DosyaAciklamasi).last(),
                 QStringLiteral("Hemogram"));

        doubleClickRow(documents()->grid(), 1, AttachmentRepository::DosyaAdi);
        QCOMPARE(m_clinic->shell.opened, QStringList{files[1]});
        m_clinic->shell.succeed = false;
        doubleClickRow(documents()->grid(), 1, AttachmentRepository::DosyaAdi);
        QVERIFY(
            m_clinic->prompter.lastText().startsWith(QStringLiteral("Bir hata oluştu(P0051): ")));

        // A file removed by hand: the record goes, and the user is told the file could not be.
        QVERIFY(QFile::remove(files[0]));
        QTableView *grid = documents()->grid();
        grid->setCurrentIndex(grid->model()->index(0, AttachmentRepository::DosyaAdi));
        m_clinic->prompter.answer({false});
        child<QAction>(grid, QStringLiteral("ekSil"))->trigger();
        QCOMPARE(grid->model()->rowCount(), 2);
        m_clinic->prompter.answer({true});
        child<QAction>(grid, QStringLiteral("ekSil"))->trigger();
        QCOMPARE(
            m_clinic->prompter.texts().mid(m_clinic->prompter.texts().size() - 2),
            (QStringList{QStringLiteral("Seçilen Belgeyi ve kaydı silmek istediğinizden emin "
                                        "misiniz??"),
                         QDir::toNativeSeparators(files[0]) + QStringLiteral(" silinemedi.")}));
        QCOMPARE(grid->model()->rowCount(), 1);
        grid->setCurrentIndex(grid->model()->index(0, AttachmentRepository::DosyaAdi));
        m_clinic->prompter.answer({true});
        child<QAction>(grid, QStringLiteral("ekSil"))->trigger();
        QCOMPARE(m_clinic->prompter.lastText(),
                 QDir::toNativeSeparators(files[1]) + QStringLiteral(" başarıyla silindi."));
        QVERIFY(!QFileInfo::exists(files[1]));
        QCOMPARE(grid->model()->rowCount(), 0);
    }

    // A copy that fails is reported, and nothing can be saved pointing to it.
    void failedCopyIsReportedAndNothingSaved()
    {
        QFile blocker(folderOf("HASTAMUAYENEBELGELERI"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        choose(documents(), QStringLiteral("rapor1"), sourceFile(QStringLiteral("lab.pdf"), "x"));
        QVERIFY2(
            m_clinic->prompter.lastText().startsWith(QStringLiteral("Bir hata oluştu(P0038): ")),
            qPrintable(m_clinic->prompter.lastText()));
        QVERIFY(documents()->chooseEdit()->text().isEmpty());
        documents()->saveButton()->click();
        QCOMPARE(m_clinic->prompter.lastText(), QStringLiteral("Lürfen Önce Belge Seçiniz.."));
        QCOMPARE(
            m_clinic->db().scalar(QStringLiteral("SELECT count(*) FROM HastaBelgeleri")).toInt(),
            0);
    }

    // The examination's images, previewed; the patient's images of every examination with
    // "Tüm Resimler", narrowed again by calling her; the name and date filters.
    void imagesPreviewedListedAndFiltered()
    {
        QImage scan(800, 600, QImage::Format_RGB32);
        scan.fill(Qt::darkCyan);
        const QString picture = m_elsewhere.filePath(QStringLiteral("usg.png"));
        QVERIFY(scan.save(picture));
        attach(pictures(), QStringLiteral("Fetal profil"), picture, QStringLiteral("22. hafta"));
        attach(pictures(), QStringLiteral("Plasenta"), picture);
        AttachmentRepository(m_clinic->db(), AttachmentRepository::Table::Images)
            .add({QStringLiteral("1"), QString::number(m_visit.patientNo),
                  QStringLiteral("Eski ultrason"), QString(), QStringLiteral("01.02.2026"), picture,
                  picture, QStringLiteral("6999999999")});

        QTableView *grid = pictures()->grid();
        grid->setCurrentIndex(grid->model()->index(0, AttachmentRepository::DosyaAdi));
        auto *preview = child<QLabel>(pictures(), QStringLiteral("onizleme"));
        QTRY_VERIFY(!preview->pixmap().isNull());
        // Scaled into the preview, its shape (4:3) kept.
        const QSize shown = preview->pixmap().size();
        QVERIFY(shown.width() <= 220 && shown.height() <= 165);
        QVERIFY2(qAbs(shown.width() * 3 - shown.height() * 4) <= 6,
                 qPrintable(QString::number(shown.width())));
        child<QTabWidget>(m_screen, QStringLiteral("muayeneTabs"))
            ->setCurrentWidget(child<QWidget>(m_screen, QStringLiteral("belgeResimSekmesi")));
        saveScreenshot(m_screen, QStringLiteral("muayene-resimleri"));

        QCOMPARE(column(pictures(), AttachmentRepository::DosyaAdi),
                 (QStringList{"Plasenta", "Fetal profil"}));
        pictures()->allButton()->click();
        QCOMPARE(column(pictures(), AttachmentRepository::DosyaAdi),
                 (QStringList{"Eski ultrason", "Plasenta", "Fetal profil"}));
        // The name filter looks inside the list shown, letter case aside.
        pictures()->filterEdit()->setFocus();
        QTest::keyClicks(pictures()->filterEdit(), QStringLiteral("ULTRA"));
        QCOMPARE(column(pictures(), AttachmentRepository::DosyaAdi), QStringList{"Eski ultrason"});
        pictures()->datePicker()->setDate(QDate(2026, 3, 10));
        pictures()->filterButton()->click();
        QCOMPARE(column(pictures(), AttachmentRepository::DosyaAdi),
                 (QStringList{"Fetal profil", "Plasenta"}));

        m_clinic->prompter.answer({true}); // another patient is being examined: go on
        doubleClickRow(child<QTableView>(m_screen, QStringLiteral("DBGrid6")), 0, 3);
        QCOMPARE(column(pictures(), AttachmentRepository::DosyaAdi),
                 (QStringList{"Plasenta", "Fetal profil"}));
    }
};

QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
