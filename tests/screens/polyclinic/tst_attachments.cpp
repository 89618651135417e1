/*
 * Tests attaching documents and images to the examination called on TFormPOLIKLINIK. Most tests
 * work through the AttachmentPanel of the documents list and of the pictures list on its
 * attachments tab. init builds a fixture with one waiting visit, opens the screen and calls that
 * visit by double-clicking it, so every test starts with a patient selected. cleanup answers the
 * close question, then frees the screen before the fixture. Files to attach are written to a
 * temporary folder outside the clinic folder, handed to a panel through the fixture's scripted
 * chooser, and then looked for in the clinic folder's attachment subfolders and in the
 * HastaBelgeleri table; messages come from the scripted prompter and opened files from the
 * recording shell. The last test skips the screen and runs AttachmentWorkflow on two threads, each
 * with its own database connection, against the same folder.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "core/UserSettings.h"
#include "db/AttachmentRepository.h"
#include "db/DatabaseLocation.h"
#include "screens/polyclinic/AttachmentPanel.h"
#include "screens/polyclinic/AttachmentWorkflow.h"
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

#include <thread>

// Images and documents attached to a called examination through the real screen: chosen,
// copied into the clinic folder, saved, listed, filtered, opened and deleted.
using GuiTesting::child;
using GuiTesting::doubleClickRow;

class TestAttachments : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;
    // Created in init and deleted in cleanup, before the fixture whose context it was given.
    TFormPOLIKLINIK *m_screen = nullptr;
    // One folder serves the whole run; sourceFile opens for writing, so a name reused by a later
    // test gets the new content.
    QTemporaryDir m_elsewhere; // where the doctor's files come from
    // The called visit. Its patient and protocol numbers let rows written by hand belong to the
    // same examination.
    ClinicRecords::AdmissionRow m_visit;

    // Both panels sit in the tab widget named belgeResimSekmesi and are looked up again on each
    // call.
    AttachmentPanel *documents() const
    {
        return child<AttachmentsTab>(m_screen, QStringLiteral("belgeResimSekmesi"))->documents();
    }
    AttachmentPanel *pictures() const
    {
        return child<AttachmentsTab>(m_screen, QStringLiteral("belgeResimSekmesi"))->pictures();
    }

    // Returns the full path, which is what the scripted chooser hands the panel.
    QString sourceFile(const QString &name, const QByteArray &content)
    {
        QFile file(m_elsewhere.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    }

    // Builds the path of an attachment subfolder of the clinic folder, whether or not the
    // subfolder exists yet.
    QString folderOf(const char *name) const
    {
        return QDir(m_clinic->folder()).filePath(QLatin1String(name));
    }

    // Types the name, picks the file in the dialog by clicking the choose area.
    void choose(AttachmentPanel *panel, const QString &name, const QString &file)
    {
        panel->nameEdit()->setText(name);
        // The answer must be queued before the click, because the click on the choose area is what
        // asks the chooser.
        m_clinic->choosers.answers << file;
        QTest::mouseClick(panel->chooseEdit(), Qt::LeftButton);
    }

    void attach(AttachmentPanel *panel, const QString &name, const QString &file,
                const QString &note = QString())
    {
        choose(panel, name, file);
        panel->noteMemo()->setPlainText(note);
        panel->saveButton()->click();
        // Expects the plain success message with no renaming note, so attach suits only names not
        // yet in the folder.
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Veritabanına başarıyla kaydedildi. "));
    }

    // The files an attachment folder holds, hidden ones too.
    QStringList filesIn(const char *name) const
    {
        // Dot-files are included and names come sorted. The result is empty when the folder does
        // not exist.
        return QDir(folderOf(name)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static QByteArray contentOf(const QString &file)
    {
        QFile read(file);
        // A file that cannot be opened reads as empty content.
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }

    int documentRows() const
    {
        // Counts table rows directly, whatever the grid's filters show.
        return m_clinic->db().scalar(QStringLiteral("SELECT count(*) FROM HastaBelgeleri")).toInt();
    }

    // A document row of the called examination, as an older program or clinic left it.
    void documentRow(const QString &name, const QString &stored)
    {
        // Writes the row through the repository and skips the panel's copy step. The given
        // location goes into both path fields.
        AttachmentRepository(m_clinic->db(), AttachmentRepository::Table::Documents)
            .add({QStringLiteral("1"), QString::number(m_visit.patientNo), name, QString(),
                  QStringLiteral("01.02.2026"), stored, stored, m_visit.protocolNo});
    }

    // Lists every document of the patient and makes the row named name the current one.
    void selectDocument(const QString &name)
    {
        // Listing all of the patient's documents makes rows written by hand visible regardless of
        // which list is showing.
        documents()->allButton()->click();
        const int row = column(documents(), AttachmentRepository::DosyaAdi).indexOf(name);
        QVERIFY(row >= 0);
        QTableView *grid = documents()->grid();
        // The current index is what the delete action acts on.
        grid->setCurrentIndex(grid->model()->index(row, AttachmentRepository::DosyaAdi));
    }

    void deleteDocument(const QString &name)
    {
        selectDocument(name);
        // Queues yes before triggering, so the delete confirmation is answered.
        m_clinic->prompter.answer({true});
        // The delete action is the grid's QAction named ekSil, triggered directly instead of
        // through a menu.
        child<QAction>(documents()->grid(), QStringLiteral("ekSil"))->trigger();
    }

    // Reads display strings of one column in the order the grid shows them, after any filter.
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
        // The visit waits today by the fixture clock, so the screen lists it.
        m_visit = ClinicRecords::waitingVisit(m_clinic->db(), m_clinic->clock.today());
        m_screen = new TFormPOLIKLINIK(m_clinic->context());
        m_screen->resize(1366, 768);
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen));
        // A double click on column 3 of the waiting grid calls the visit.
        doubleClickRow(child<QTableView>(m_screen, QStringLiteral("DBGrid6")), 0, 3);
        // The panels act on the called examination, so every test needs a patient selected.
        QVERIFY(m_screen->state().HastaSecildi);
    }

    void cleanup()
    {
        // Answers any question the screen asks as it closes.
        m_clinic->prompter.answer({true});
        m_screen->close();
        // The screen goes first because it was built on the fixture's context.
        delete m_screen;
        delete m_clinic;
    }

    void nameComesFirstAndStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        // told holds only the start of the expected message.
        QTest::addColumn<QString>("told");
        // An empty name is refused before any file is asked for.
        QTest::newRow("no name") << ""
                                 << "Lütfen Belge Adı Giriniz.";
        // Names holding a path separator are refused, whether they climb out of the folder or go
        // into one.
        QTest::newRow("up two folders") << "../../x"
                                        << "Dosya adında";
        QTest::newRow("into a folder") << "a/b"
                                       << "Dosya adında";
        // ".." and names starting with a dot share one message.
        QTest::newRow("the folder above") << ".."
                                          << "Dosya adı \"..\"";
        QTest::newRow("hidden") << ".gizli"
                                << "Dosya adı \"..\"";
    }
    void nameComesFirstAndStaysInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, told);
        documents()->nameEdit()->setText(name);
        // The click checks the name before asking the chooser.
        QTest::mouseClick(documents()->chooseEdit(), Qt::LeftButton);
        QVERIFY2(m_clinic->prompter.lastText().startsWith(told),
                 qPrintable(m_clinic->prompter.lastText()));
        // The chooser was never asked, so no file was chosen.
        QVERIFY(m_clinic->choosers.asked.isEmpty());
        // Nothing chosen, nothing saved.
        documents()->nameEdit()->setText(QStringLiteral("rapor1"));
        documents()->saveButton()->click();
        QCOMPARE(m_clinic->prompter.lastText(), QStringLiteral("Lürfen Önce Belge Seçiniz.."));
        // Neither refusal created the documents subfolder.
        QVERIFY(!QFileInfo::exists(folderOf("HASTAMUAYENEBELGELERI")));
    }

    // Two files under one name: the second copy gets the next free name, and each record keeps
    // its own file.
    void documentsAttachedOpenedAndDeleted()
    {
        // Both sources will be saved under the same name, rapor1. The copy keeps the source's
        // extension as written, upper case included.
        const QString first = sourceFile(QStringLiteral("lab.PDF"), "birinci");
        const QString second = sourceFile(QStringLiteral("lab2.PDF"), "ikinci");
        choose(documents(), QStringLiteral("rapor1"), first);
        const QString folder = folderOf("HASTAMUAYENEBELGELERI");
        // Choosing only names the target folder, with native separators; nothing is copied until
        // Kaydet.
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Belgeniz seçildi.\r %1%2 klasörüne kopyalanıp veritabanına "
                                "eklenmesi için Kaydet düğmesine tıklamanız gerekir..")
                     .arg(QDir::toNativeSeparators(folder), QDir::separator()));
        QCOMPARE(documents()->chooseEdit()->text(), first);
        documents()->noteMemo()->setPlainText(QStringLiteral("Hemogram"));
        documents()->saveButton()->click();
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Veritabanına başarıyla kaydedildi. "));
        // A successful save clears the name and the choice for the next attachment.
        QVERIFY(documents()->nameEdit()->text().isEmpty());
        QVERIFY(documents()->chooseEdit()->text().isEmpty());

        choose(documents(), QStringLiteral("rapor1"), second);
        documents()->saveButton()->click();
        // The second copy finds rapor1.PDF taken and is saved as "rapor1 (2).PDF", and the user is
        // told.
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Veritabanına başarıyla kaydedildi. \r\"rapor1.PDF\" adında bir "
                                "dosya zaten bulunduğundan bu dosya \"rapor1 (2).PDF\" adıyla "
                                "kaydedildi."));

        QCOMPARE(column(documents(), AttachmentRepository::DosyaAdi),
                 (QStringList{"rapor1", "rapor1"}));
        // Rows are listed newest first and name their file relative to the clinic folder with a
        // forward slash.
        QCOMPARE(column(documents(), AttachmentRepository::DosyaKonumu),
                 (QStringList{"HASTAMUAYENEBELGELERI/rapor1 (2).PDF",
                              "HASTAMUAYENEBELGELERI/rapor1.PDF"}));
        const QStringList files{QDir(folder).filePath(QStringLiteral("rapor1 (2).PDF")),
                                QDir(folder).filePath(QStringLiteral("rapor1.PDF"))};
        // Each copy holds its own source's bytes, so the second did not overwrite the first.
        for (const auto &[file, content] : {std::pair{files[0], QByteArray("ikinci")},
                                            std::pair{files[1], QByteArray("birinci")}}) {
            QFile copy(file);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), content);
        }
        // The date column shows the fixture clock's day, day first.
        QCOMPARE(column(documents(), AttachmentRepository::DosyaTarihi).first(),
                 QStringLiteral("10.03.2026"));
        QCOMPARE(column(documents(), AttachmentRepository::DosyaAciklamasi).last(),
                 QStringLiteral("Hemogram"));

        // Row 1 is the first save; a double click opens its file through the shell.
        doubleClickRow(documents()->grid(), 1, AttachmentRepository::DosyaAdi);
        QCOMPARE(m_clinic->shell.opened, QStringList{files[1]});
        m_clinic->shell.succeed = false;
        // With the shell made to fail, the same double click reports error P0051 instead.
        doubleClickRow(documents()->grid(), 1, AttachmentRepository::DosyaAdi);
        QVERIFY(
            m_clinic->prompter.lastText().startsWith(QStringLiteral("Bir hata oluştu(P0051): ")));

        // A file removed by hand: the record goes, and the user is told the file could not be.
        QVERIFY(QFile::remove(files[0]));
        QTableView *grid = documents()->grid();
        grid->setCurrentIndex(grid->model()->index(0, AttachmentRepository::DosyaAdi));
        // Answering no to the confirmation deletes nothing.
        m_clinic->prompter.answer({false});
        child<QAction>(grid, QStringLiteral("ekSil"))->trigger();
        QCOMPARE(grid->model()->rowCount(), 2);
        m_clinic->prompter.answer({true});
        child<QAction>(grid, QStringLiteral("ekSil"))->trigger();
        // The last two messages are the confirmation and the note that the missing file could not
        // be removed, yet the row is removed, as the count shows next.
        QCOMPARE(
            m_clinic->prompter.texts().mid(m_clinic->prompter.texts().size() - 2),
            (QStringList{QStringLiteral("Seçilen Belgeyi ve kaydı silmek istediğinizden emin "
                                        "misiniz??"),
                         QDir::toNativeSeparators(files[0]) + QStringLiteral(" silinemedi.")}));
        QCOMPARE(grid->model()->rowCount(), 1);
        grid->setCurrentIndex(grid->model()->index(0, AttachmentRepository::DosyaAdi));
        m_clinic->prompter.answer({true});
        child<QAction>(grid, QStringLiteral("ekSil"))->trigger();
        // When the file exists, both the row and the file are removed.
        QCOMPARE(m_clinic->prompter.lastText(),
                 QDir::toNativeSeparators(files[1]) + QStringLiteral(" başarıyla silindi."));
        QVERIFY(!QFileInfo::exists(files[1]));
        QCOMPARE(grid->model()->rowCount(), 0);
    }

    // A copy that cannot be made writes no row, and a row that cannot be written takes its
    // copy away: the user is told, and the choice stays for another try.
    void aFailedCopyOrRowLeavesNeither_data()
    {
        QTest::addColumn<bool>("rowFails");
        // false makes the copy fail, true makes the row insert fail.
        QTest::newRow("the copy fails") << false;
        QTest::newRow("the row fails") << true;
    }
    void aFailedCopyOrRowLeavesNeither()
    {
        QFETCH(bool, rowFails);
        if (rowFails) {
            // Makes inserts into HastaBelgeleri fail with the given message, so the copy succeeds
            // and the row write does not.
            TestSql::failWrites(m_clinic->db(), QStringLiteral("BEFORE INSERT"),
                                QStringLiteral("HastaBelgeleri"), QStringLiteral("disk dolu"));
        } else {
            QFile blocker(folderOf("HASTAMUAYENEBELGELERI"));
            // With a file in its place, the subfolder cannot be created and the copy fails.
            QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        }
        const QString source = sourceFile(QStringLiteral("lab.pdf"), "x");
        choose(documents(), QStringLiteral("rapor1"), source);
        documents()->saveButton()->click();
        // Both failures are reported with the same code, P0039.
        QVERIFY2(
            m_clinic->prompter.lastText().startsWith(QStringLiteral("Bir hata oluştu(P0039): ")),
            qPrintable(m_clinic->prompter.lastText()));
        // The choice stays in the edit, so the user can just press Kaydet again.
        QCOMPARE(documents()->chooseEdit()->text(), source);
        QCOMPARE(documentRows(), 0);
        // No copy is left: in the row case the copy is taken away again, and in the copy case the
        // path names a file, so nothing is listed.
        QVERIFY(filesIn("HASTAMUAYENEBELGELERI").isEmpty());
    }

    // The examination's images, previewed; the patient's images of every examination with
    // "Tüm Resimler", narrowed again by calling her; the name and date filters.
    void imagesPreviewedListedAndFiltered()
    {
        // An 800 by 600 image, so its shape is 4:3.
        QImage scan(800, 600, QImage::Format_RGB32);
        scan.fill(Qt::darkCyan);
        const QString picture = m_elsewhere.filePath(QStringLiteral("usg.png"));
        QVERIFY(scan.save(picture));
        attach(pictures(), QStringLiteral("Fetal profil"), picture, QStringLiteral("22. hafta"));
        attach(pictures(), QStringLiteral("Plasenta"), picture);
        // Uses a protocol number other than the visit's, so this image belongs to another
        // examination of the same patient.
        AttachmentRepository(m_clinic->db(), AttachmentRepository::Table::Images)
            .add({QStringLiteral("1"), QString::number(m_visit.patientNo),
                  QStringLiteral("Eski ultrason"), QString(), QStringLiteral("01.02.2026"), picture,
                  picture, QStringLiteral("6999999999")});

        QTableView *grid = pictures()->grid();
        // Making a row current loads its image into the preview label.
        grid->setCurrentIndex(grid->model()->index(0, AttachmentRepository::DosyaAdi));
        auto *preview = child<QLabel>(pictures(), QStringLiteral("onizleme"));
        // Waits, because the preview may be filled after the selection.
        QTRY_VERIFY(!preview->pixmap().isNull());
        // Scaled into the preview, its shape (4:3) kept.
        const QSize shown = preview->pixmap().size();
        QVERIFY(shown.width() <= 220 && shown.height() <= 165);
        // The shape is allowed rounding: a 220 by 165 pixmap gives 660 - 660 = 0, and a pixel off
        // on one side stays within 6.
        QVERIFY2(qAbs(shown.width() * 3 - shown.height() * 4) <= 6,
                 qPrintable(QString::number(shown.width())));
        // Shows the attachments tab so the screenshot includes the lists.
        child<QTabWidget>(m_screen, QStringLiteral("muayeneTabs"))
            ->setCurrentWidget(child<QWidget>(m_screen, QStringLiteral("belgeResimSekmesi")));
        saveScreenshot(m_screen, QStringLiteral("muayene-resimleri"));

        // By default only this examination's images are listed, newest first.
        QCOMPARE(column(pictures(), AttachmentRepository::DosyaAdi),
                 (QStringList{"Plasenta", "Fetal profil"}));
        // "Tüm Resimler" adds the image of the other examination.
        pictures()->allButton()->click();
        QCOMPARE(column(pictures(), AttachmentRepository::DosyaAdi),
                 (QStringList{"Eski ultrason", "Plasenta", "Fetal profil"}));
        // The name filter looks inside the list shown, letter case aside.
        pictures()->filterEdit()->setFocus();
        // Upper-case "ULTRA" still matches "Eski ultrason".
        QTest::keyClicks(pictures()->filterEdit(), QStringLiteral("ULTRA"));
        QCOMPARE(column(pictures(), AttachmentRepository::DosyaAdi), QStringList{"Eski ultrason"});
        // The date filter lists only that day's images, the two attached at the fixture time, in a
        // different order than the default newest-first list.
        pictures()->datePicker()->setDate(QDate(2026, 3, 10));
        pictures()->filterButton()->click();
        QCOMPARE(column(pictures(), AttachmentRepository::DosyaAdi),
                 (QStringList{"Fetal profil", "Plasenta"}));

        m_clinic->prompter.answer({true}); // another patient is being examined: go on
        // Calling the visit again drops the filters and the all-images list, showing only this
        // examination's images.
        doubleClickRow(child<QTableView>(m_screen, QStringLiteral("DBGrid6")), 0, 3);
        QCOMPARE(column(pictures(), AttachmentRepository::DosyaAdi),
                 (QStringList{"Plasenta", "Fetal profil"}));
    }

    // A row that names a file outside the clinic's attachment folders, or a file another row
    // names too (older clinics overwrote a copy of the same name), loses only the row.
    void deletingKeepsFilesThatAreNotTheRowsAlone_data()
    {
        QTest::addColumn<QString>("file");   // relative to the clinic folder
        QTest::addColumn<QString>("stored"); // "*" stands for the file's full path
        QTest::addColumn<QString>("told");
        // The first two rows expect this ending.
        const QString outside = QStringLiteral(" klinik klasörünün ek klasörlerinde olmadığından "
                                               "silinmedi; yalnız kayıt silindi.");
        // The file lies directly in the clinic folder, not in an attachment subfolder.
        QTest::newRow("a file of the clinic folder itself") << "notlar.txt"
                                                            << "*" << outside;
        // The relative location starts in the documents subfolder but climbs out of it with "..".
        QTest::newRow("out of the folder by ..")
            << "notlar.txt"
            << "HASTAMUAYENEBELGELERI/../notlar.txt" << outside;
        // Two rows name the same file: the first by full path, the second by relative path.
        QTest::newRow("named by another row")
            << "HASTAMUAYENEBELGELERI/ortak.pdf"
            << "*"
            << " başka bir kayıtta da kullanıldığından silinmedi; yalnız kayıt silindi.";
    }
    void deletingKeepsFilesThatAreNotTheRowsAlone()
    {
        QFETCH(QString, file);
        QFETCH(QString, stored);
        QFETCH(QString, told);
        // The file is built under the clinic folder, and its subfolder is made first.
        const QString path = QDir(m_clinic->folder()).filePath(file);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile make(path);
        QVERIFY(make.open(QIODevice::WriteOnly));
        make.close();
        // The "*" marker is swapped for the file's full path.
        if (stored == QLatin1String("*"))
            stored = path;
        documentRow(QStringLiteral("eski"), stored);
        // In the shared case a second row names the file by relative path, so sharing must be
        // detected across the two ways of writing the location.
        const bool shared = file.endsWith(QLatin1String("ortak.pdf"));
        if (shared)
            documentRow(QStringLiteral("ikinci"),
                        QStringLiteral("HASTAMUAYENEBELGELERI/ortak.pdf"));
        // Only the row goes; the message explains why the file stayed.
        deleteDocument(QStringLiteral("eski"));
        QVERIFY2(m_clinic->prompter.lastText().endsWith(told),
                 qPrintable(m_clinic->prompter.lastText()));
        QVERIFY(QFileInfo::exists(path));
        // In the shared case the second row is still there.
        QCOMPARE(documentRows(), shared ? 1 : 0);
        if (!shared)
            return;
        // The last row naming it takes the file with it.
        deleteDocument(QStringLiteral("ikinci"));
        QCOMPARE(m_clinic->prompter.lastText(),
                 QDir::toNativeSeparators(path) + QStringLiteral(" başarıyla silindi."));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(documentRows(), 0);
    }

    // The copy is made as its row is saved: a choice replaced by another one, or never saved,
    // leaves no file behind.
    void aFileIsCopiedOnlyWithItsRow()
    {
        const QString first = sourceFile(QStringLiteral("ilk.pdf"), "ilk");
        const QString second = sourceFile(QStringLiteral("ikinci.pdf"), "ikinci");
        choose(documents(), QStringLiteral("rapor1"), first);
        QCOMPARE(documents()->chooseEdit()->text(), first);
        // Choosing alone copies nothing.
        QVERIFY(filesIn("HASTAMUAYENEBELGELERI").isEmpty());
        // A second choice replaces the first before the save.
        choose(documents(), QStringLiteral("rapor1"), second);
        documents()->saveButton()->click();
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Veritabanına başarıyla kaydedildi. "));
        // Only the saved choice is copied, under the typed name and the source's lower-case
        // extension.
        QCOMPARE(filesIn("HASTAMUAYENEBELGELERI"), QStringList{"rapor1.pdf"});
        QCOMPARE(contentOf(QDir(folderOf("HASTAMUAYENEBELGELERI")).filePath("rapor1.pdf")),
                 QByteArray("ikinci"));

        // Chosen, then dropped by calling the patient again.
        choose(documents(), QStringLiteral("taslak"), first);
        // Both panels now hold a pending choice.
        choose(pictures(), QStringLiteral("taslak"), first);
        m_clinic->prompter.answer({true});
        // Calling the patient again, with its question answered yes, drops both pending choices
        // without copying anything.
        doubleClickRow(child<QTableView>(m_screen, QStringLiteral("DBGrid6")), 0, 3);
        QVERIFY(documents()->chooseEdit()->text().isEmpty());
        QCOMPARE(filesIn("HASTAMUAYENEBELGELERI"), QStringList{"rapor1.pdf"});
        QVERIFY(filesIn("HASTAMUAYENERESIMLERI").isEmpty());
        // Only the row saved earlier exists.
        QCOMPARE(documentRows(), 1);
    }

    // A path longer than its column holds is refused as the file is chosen, before anything is
    // copied.
    void aPathTooLongToRecordIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sourceFolder");
        QTest::addColumn<QString>("sourceName");
        QTest::newRow("the copy's name")
            << QString(100, u'b') << QString() << QStringLiteral("tarama.") + QString(150, u'a');
        // Five folders of 60 characters joined by slashes make 304 characters before the file
        // name, so the chosen path alone passes 255.
        QStringList deep(5, QString(60, u'k'));
        QTest::newRow("the chosen file's path") << "rapor1" << deep.join(u'/') << "lab.pdf";
    }
    void aPathTooLongToRecordIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, sourceFolder);
        QFETCH(QString, sourceName);
        // "." stands for the temporary folder itself when the row has no subfolder.
        QVERIFY(QDir(m_elsewhere.path()).mkpath(sourceFolder.isEmpty() ? "." : sourceFolder));
        const QString source =
            sourceFile(sourceFolder.isEmpty() ? sourceName : sourceFolder + u'/' + sourceName, "x");
        QVERIFY(QFileInfo::exists(source));
        choose(documents(), name, source);
        const QString told = m_clinic->prompter.lastText();
        QVERIFY2(told.contains(QStringLiteral("en fazla 255 karakter")), qPrintable(told));
        // The refused choice is cleared, so Kaydet then asks for a file.
        QVERIFY(documents()->chooseEdit()->text().isEmpty());
        documents()->saveButton()->click();
        QCOMPARE(m_clinic->prompter.lastText(), QStringLiteral("Lürfen Önce Belge Seçiniz.."));
        QVERIFY(filesIn("HASTAMUAYENEBELGELERI").isEmpty());
        QCOMPARE(documentRows(), 0);
    }

    // A saved row names its file relative to the clinic folder, so every workstation finds it
    // wherever it reaches that folder.
    void aRowNamesItsFileWithinTheClinicFolder()
    {
        attach(documents(), QStringLiteral("rapor1"), sourceFile(QStringLiteral("lab.PDF"), "x"));
        // The stored location is relative to the clinic folder and uses a forward slash.
        QCOMPARE(m_clinic->db().scalar(QStringLiteral("SELECT DosyaKonumu FROM HastaBelgeleri")),
                 QVariant(QStringLiteral("HASTAMUAYENEBELGELERI/rapor1.PDF")));
        doubleClickRow(documents()->grid(), 0, AttachmentRepository::DosyaAdi);
        // Opening resolves the relative location against the clinic folder in use.
        QCOMPARE(m_clinic->shell.opened,
                 QStringList{QDir(folderOf("HASTAMUAYENEBELGELERI")).filePath("rapor1.PDF")});
    }

    // Rows written with the full path of an older location of the clinic folder find their
    // file in the clinic folder in use: opened and deleted there.
    void olderFullPathsFindTheirFileHere_data()
    {
        QTest::addColumn<QString>("stored");
        // Each stored path ends in the documents subfolder and file name, under a root other than
        // the clinic folder in use.
        QTest::newRow("Windows clinic folder")
            << "C:\\KORVELAKLINIK\\HASTAMUAYENEBELGELERI\\eski.pdf";
        QTest::newRow("network share") << "\\\\SUNUCU\\klinik\\HASTAMUAYENEBELGELERI\\eski.pdf";
        QTest::newRow("another mount") << "/mnt/eski/KORVELAKLINIK/HASTAMUAYENEBELGELERI/eski.pdf";
    }
    void olderFullPathsFindTheirFileHere()
    {
        QFETCH(QString, stored);
        // The file exists only in the current clinic folder, under the same subfolder and name.
        QVERIFY(QDir().mkpath(folderOf("HASTAMUAYENEBELGELERI")));
        const QString file = QDir(folderOf("HASTAMUAYENEBELGELERI")).filePath("eski.pdf");
        QFile make(file);
        QVERIFY(make.open(QIODevice::WriteOnly));
        make.close();
        documentRow(QStringLiteral("eski"), stored);
        selectDocument(QStringLiteral("eski"));
        doubleClickRow(documents()->grid(), documents()->grid()->currentIndex().row(),
                       AttachmentRepository::DosyaAdi);
        // The old full path was mapped to the file in the current clinic folder.
        QCOMPARE(m_clinic->shell.opened, QStringList{file});
        deleteDocument(QStringLiteral("eski"));
        QCOMPARE(m_clinic->prompter.lastText(),
                 QDir::toNativeSeparators(file) + QStringLiteral(" başarıyla silindi."));
        QVERIFY(!QFileInfo::exists(file));
    }

    // The clinic folder cannot be reached (a network folder that dropped): the user is told,
    // and no file is copied anywhere.
    void anUnreachableClinicFolderTakesNoFile()
    {
        const QString clinic = m_clinic->folder();
        const QString away = clinic + QStringLiteral("-kopuk");
        // Renaming the clinic folder away makes it unreachable for the choose step.
        QVERIFY(QDir().rename(clinic, away));
        choose(documents(), QStringLiteral("rapor1"), sourceFile(QStringLiteral("lab.pdf"), "x"));
        const QString told = m_clinic->prompter.lastText();
        // Records whether the choose step created the clinic folder again. That is checked only
        // after renaming back, so a failure still leaves the fixture's folder in place for
        // cleanup.
        const bool made = QFileInfo::exists(clinic);
        if (made)
            QDir(clinic).removeRecursively();
        QVERIFY(QDir().rename(away, clinic));
        QVERIFY(!made);
        QCOMPARE(told, QStringLiteral("Klinik klasörüne (%1) ulaşılamıyor; dosya eklenmedi.")
                           .arg(QDir::toNativeSeparators(clinic)));
        // The choice is cleared, so nothing can be saved.
        QVERIFY(documents()->chooseEdit()->text().isEmpty());
    }

    // In server mode the files belong in the shared folder even when it cannot be reached at
    // start; a local folder would hold them where no other workstation looks.
    void serverModeKeepsTheSharedFolder()
    {
        // Uses settings of its own in a subfolder, leaving the fixture's untouched.
        UserSettings settings(QDir(m_clinic->folder()).filePath(QStringLiteral("sunucu")));
        // Setting a server address places the database on a server.
        settings.setValue(SettingKeys::VeritabaniSunucusu,
                          QStringLiteral("postgresql://klinik@sunucu:5432/klinik"));
        // A shared folder that does not exist on this machine.
        settings.setValue(SettingKeys::VeritabaniYOLU, QStringLiteral("/yok/paylasim"));
        QString error;
        const DatabaseLocation location =
            DatabaseLocation::configured(settings, m_clinic->folder(), QString(), &error);
        QVERIFY2(location.onServer(), qPrintable(error));
        // The unreachable shared folder is kept; no local folder replaces it.
        QCOMPARE(location.folder, QStringLiteral("/yok/paylasim"));
    }

    // Two workstations attach a file of the same name at the same moment: each copy gets a
    // name of its own and its row; none is refused, none replaces the other's.
    void twoWorkstationsAttachOneNameAtOnce()
    {
        // A copy of the screen's examination state, so both threads attach to the called visit.
        const ExaminationState state = m_screen->state();
        // Forty saves per station, eighty in all.
        constexpr int perStation = 40;
        const QString sources[2] = {sourceFile(QStringLiteral("a.pdf"), "birinci istasyon"),
                                    sourceFile(QStringLiteral("b.pdf"), "ikinci istasyon")};
        int saved[2] = {0, 0};
        QStringList refusals[2];
        const auto station = [&](int index) {
            // Each station has its own connection to the same database location and its own
            // scripted collaborators, so the threads share only the database and the attachment
            // folder.
            auto database = std::make_unique<Database>();
            database->open(m_clinic->db().location(), false);
            ScriptedPrompter prompter;
            ScriptedChoosers choosers;
            RecordingShell shell;
            FixedClock clock(m_clinic->clock.now());
            InlineWork background;
            ClinicContext context(
                std::move(database),
                std::make_unique<UserSettings>(m_clinic->folder() +
                                               QStringLiteral("/istasyon%1").arg(index)),
                {prompter, choosers, shell, clock, background});
            AttachmentWorkflow attachments(context, state, AttachmentKind::Documents);
            for (int i = 0; i < perStation; ++i) {
                choosers.answers << sources[index];
                // Chooses and then saves under the same name, as the panel does.
                const auto chosen = attachments.choose(QStringLiteral("rapor1"));
                // Each thread writes only its own slot of saved and refusals, so the counters need
                // no lock.
                if (attachments.save(QStringLiteral("rapor1"), QString(), chosen))
                    ++saved[index];
                else
                    refusals[index] << prompter.lastText();
            }
        };
        std::thread first(station, 0);
        std::thread second(station, 1);
        first.join();
        second.join();
        // Not one save was refused on either station.
        QVERIFY2(refusals[0].isEmpty() && refusals[1].isEmpty(),
                 qPrintable((refusals[0] + refusals[1]).join(u'\n')));
        QCOMPARE(saved[0] + saved[1], 2 * perStation);
        const QStringList files = filesIn("HASTAMUAYENEBELGELERI");
        // All eighty copies exist under distinct names.
        QCOMPARE(files.size(), 2 * perStation);
        int firstStation = 0;
        // Counting the first station's content gives forty, so no copy replaced another station's.
        for (const QString &file : files)
            firstStation += contentOf(QDir(folderOf("HASTAMUAYENEBELGELERI")).filePath(file)) ==
                            "birinci istasyon";
        QCOMPARE(firstStation, perStation);
        // Eighty distinct locations show that each row names a file of its own.
        QCOMPARE(m_clinic->db()
                     .scalar(QStringLiteral("SELECT count(DISTINCT DosyaKonumu) FROM "
                                            "HastaBelgeleri"))
                     .toInt(),
                 2 * perStation);
    }
};

QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
