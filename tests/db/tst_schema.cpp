#include "ClinicFixture.h"

#include <QSqlQuery>
#include <QTest>

// Every table and field of the clinic database with its kind, as the clinic's data model
// describes them, except that the multi-line memos of the examination and registry screens are
// kept whole (Memo) rather than cut at 255 characters. Kinds: AutoNumber, Long, Text (at most 255),
// Memo, Currency, Date, Time, Stamp, YesNo.
static const char *const expectedTables[][2] = {
    {"Hastalar",
     "no:AutoNumber Adi:Text Soyadi:Text BabaAdi:Text AnneAdi:Text DogumTarihi:Date DosyaNo:Long "
     "Telefon:Text Adres:Memo Telefon2:Text Cinsiyet:Text E-Mail:Text KanGrubu:Text Sigara:Text "
     "Alkol:Text Boy:Text Kilo:Text Alerji:Memo HepatitB:Text HIV:Text Diyabet:Text "
     "AileviHastaliklar:Memo GecirmisOlduguHastaliklar:Memo GecirmisOlduguAmeliyatlar:Memo "
     "KullandigiIlaclar:Memo NeredenDuydun:Text NOT:Memo Meslek:Text Gebelik:Text "
     "GebelikTarihi:Date MedeniHali:Text TCNo:Text Kayit:Stamp aktifpasif:Long HASTA_G:Text "
     "HASTA_P:Text HASTA_O:Text HASTA_Y:Text HASTA_DC:Text HASTA_A:Text HASTA_EXU:Text "
     "HASTA_TA:Text ES_KANGRUBU:Text ES_MESLEK:Text BEKLEYENODEME:Currency"},
    {"Randevu", "no:AutoNumber sira:Long TCNo:Text DosyaNo:Text islem:Text Tarih:Date Saat:Time "
                "Kayit:Stamp MusteriNo:Long Sonuc:Text NOT:Memo Kabul:Text AdiSoyadi:Text "
                "HastaYasi:Text FATURALI:Long PROTOKOL_NO:Text KONTROL:Long Gebelik:Long"},
    {"MUAYENE_TAKIP",
     "MUAYENE_NO:AutoNumber HASTA_NO:Long HASTA_ADI:Text HASTA_SOYADI:Text HASTA_TC:Text "
     "TARIH:Date SAAT:Time MUAYENE_NOT:Memo SIKAYET_HIKAYESI:Memo HASTA_G:Text HASTA_P:Text "
     "HASTA_O:Text HASTA_Y:Text HASTA_DC:Text HASTA_A:Text HASTA_EXU:Text HASTA_TA:Text "
     "HASTA_KILO:Text HASTA_TERMIN:Text HASTA_MEDENIDURUM:Text HASTA_KADINKANGRUBU:Text "
     "HASTA_ERKEKKANGRUBU:Text HASTA_SAT:Text HASTA_ADETDUZENI:Text HASTA_KORUNMAYONTEMI:Text "
     "HASTA_AILEVIHASTALIKLAR:Memo HASTA_GECIRDIGIHASTALIKLAR:Memo HASTA_OPERASYONLAR:Memo "
     "HASTA_KULLANDIGIILACLAR:Memo HASTA_FIZIKMUAYENE:Memo HASTA_EGO:Text HASTA_VAJEN:Text "
     "HASTA_SERVIKS:Text HASTA_UTERUS:Text HASTA_ADNEKSLER:Text HASTA_USG:Memo HASTA_DIGER:Text "
     "HASTA_NST:Text HASTA_TEDAVI:Memo HASTA_ENSONDOGUMSEKLI:Text HASTA_ANNEDERISKFAKTORU:Memo "
     "FATURALI:Long FATURA_TIPI:Text FATURA_FIYATI:Currency FATURA_HIZMET_NO:Long PROTOKOL_NO:Text "
     "KONTROL:Long GEBELIK_RUTINLERI:Memo OGTT:Text IKILI_TARAMA:Text UCLUDORTLU_TARAMA:Text "
     "JMUAYENE:Memo JUSG:Memo JDIGER:Text JSONUC:Memo Gebelik:Long"},
    {"MUAYENE_ISLEM_TANIMLARI",
     "HIZMET_NO:AutoNumber HIZMETIN_TANIMI:Text HIZMETIN_FIYATI:Currency EKLENME_TARIHI:Date "
     "DUZENLEME_TARIHI:Date RENK:Text"},
    {"ICD_MUAYENE",
     "nosu:AutoNumber ICD_kodu:Text ICD_aciklama:Text Hasta_No:Long Hasta_AdiSoyadi:Text "
     "Muayene_No:Long Tarih:Date Saat:Time Kayit:Stamp PROTOKOL_NO:Text DOSYA_NO:Long"},
    {"gecici_ICD_MUAYENE",
     "nosu:AutoNumber ICD_kodu:Text ICD_aciklama:Text Hasta_No:Long Hasta_AdiSoyadi:Text "
     "Muayene_No:Long Tarih:Date Saat:Time Kayit:Stamp Yeni:Long PROTOKOL_NO:Text"},
    {"ICDtaniListesi", "no:AutoNumber kod:Text favori:Long tanim:Text"},
    {"ilacListesi", "no:AutoNumber barkod:Text ilacAdi:Text etkenMadde:Text favori:Long"},
    {"ANA_Receteler", "no:AutoNumber MusteriNo:Text ReceteKodu:Text ReceteTarihi:Date not:Text "
                      "Musteri_AdiSoyadi:Text Muayene_No:Long Tarih:Date Saat:Time Kayit:Stamp "
                      "DosyaNo:Text PROTOKOL_NO:Text DOSYA_NO:Long TANI:Text"},
    {"Receteler",
     "no:AutoNumber MusteriNo:Text ReceteKodu:Text ReceteTarihi:Date not:Text "
     "Musteri_AdiSoyadi:Text Muayene_No:Long Tarih:Date Saat:Time Kayit:Stamp ILAC_ADI:Text "
     "ILAC_ADET:Text ILAC_KULLANIM:Text HASTA_TC:Text HASTA_DOSYANO:Text HASTA_TANI1:Text "
     "HASTA_TANI2:Text HASTA_TANI3:Text HASTA_TANI4:Text HASTA_TANI5:Text HASTA_TANI6:Text "
     "DosyaNo:Text PROTOKOL_NO:Text"},
    {"GeciciRecete", "no:AutoNumber ilacAdı:Text KullanimSekli:Text Adet:Text barkod:Text"},
    {"RECETEADETISIMLERI", "kimlik:AutoNumber AdetAdı:Text"},
    {"RECETEKULLANIMSEKLIISIMLERI", "kimlik:AutoNumber KullanimSekliAdı:Text"},
    {"EPIKRIZ", "EPIKRIZ_NO:AutoNumber SIKAYET:Memo ANAMNEZ:Memo OZGECMIS:Memo SOYGECMIS:Memo "
                "KULLANDIGIILACLAR:Memo MUAYENEBULGULARI:Memo ONERILER:Memo KARARSONUC:Memo "
                "TARIH:Date ENSON_DUZENLEMETARIHI:Stamp HASTA_NO:Long MUAYENE_NO:Long "
                "HASTA_ADISOYADI:Text KLINIK_IZLEM:Memo PROTOKOL_NO:Text DOSYA_NO:Long"},
    {"DETAYLI_USG",
     "ID:AutoNumber HASTA_NO:Long HASTA_ADI:Text TARIH:Date SAT:Date HAFTA:Text TERMIN:Text "
     "BPD:Text HC:Text AC:Text FL:Text EFW:Text CRL:Text BEYIN:Text KAFA:Text DUDAK:Text "
     "BURUN:Text KALP:Text AKCIGER:Text ABDOMEN:Text OMURGA:Text EKSTREMITE:Text GENITAL:Text "
     "PLASENTA_LOKALIZOSYONU:Text PLASENTA_GRADE:Text AFI:Text RISK:Text ANOMALILER:Text "
     "IKIZCOGUL_GEBELIK:Text NORMAL_BULGULAR:Memo ANORMAL_BULGULAR:Memo GENEL_DEGERLENDIRME:Memo "
     "TAKIP_PLANI:Memo HASTA_BILGILENDIRME:Memo ACIKLAMA:Memo PROTOKOL_NO:Text"},
    {"MuayeneResimleri",
     "no:AutoNumber Muayene_No:Text Hasta_No:Text DosyaAdi:Text DosyaAciklamasi:Text "
     "DosyaTarihi:Text DosyaKonumu:Text DosyaKonumu2:Text PROTOKOL_NO:Text"},
    {"HastaBelgeleri",
     "no:AutoNumber Muayene_No:Text Hasta_No:Text DosyaAdi:Text DosyaAciklamasi:Text "
     "DosyaTarihi:Text DosyaKonumu:Text DosyaKonumu2:Text PROTOKOL_NO:Text DOSYA_NO:Long"},
    {"RANDEVUGERCEK", "ID:AutoNumber HastaID:Text HastaAdISOYADI:Text SAAT:Text TARIH:Date "
                      "TELEFON:Text ACIKLAMA:Text SIKAYET:Text SMS:Long AKTIFLIK:Long"},
    {"SMS_AYARI", "NO:AutoNumber API_KUL_NO:Text API_KUL_ADI:Text API_SIFRE:Text ORGINATOR:Text "
                  "SMS_RANDEVU_KAYIT:Text SMS_RANDEVU_YAKLASTI:Text SMS_KAYIT_ISIM:Long "
                  "SMS_KAYIT_TARIH:Long SMS_YAKLAŞTI_ISIM:Long AKTIFLIK:Long "
                  "SMS_HATAKODU_UYARI:Long SMS_OK_UYARI:Long SMS_OK2_UYARI:Long"},
    {"ODEME_CIZELGESI", "ID:AutoNumber HASTA_NO:Long HASTA_ADI:Text ISLEM_ADI:Text TUTAR:Currency "
                        "ODEME_TURU:Text ACIKLAMA:Text TARIH:Stamp"},
    {"Ayarlar", "AYAR_NO:AutoNumber UNVAN:Text DOKTOR_ADI:Text MESLEK_ADI:Text TELEFON:Text "
                "ADRES:Text WEBSITE:Text ALT_RESIM_RECETE:Text RAPOR_RENGI:Text ANASAYFA_LOGO:Text "
                "GIRIS_LOGO:Text CIKTI_KARE_LOGO:Text ACIK_POL:Text YEDEK1:Text YEDEK2:Text "
                "YEDEK3:Text YEDEK4:Text YEDEK5:Text YEDEK6:Text YEDEK7:Currency"},
    {"CHAT",
     "ID:AutoNumber GONDEREN_ID:Text ALICI_ID:Text TARIH:Stamp SAAT:Time Okundu:Long MESAJ:Text "
     "ISTASYON:Text"},
    {"Tablo1", "Kimlik:AutoNumber Alan1:Memo Alan2:Memo Alan3:Memo Alan4:Memo Alan5:Memo "
               "Alan6:Memo Alan7:Memo Alan8:Memo Alan9:Memo Alan10:Memo"},
    {"Tablo2",
     "Kimlik:AutoNumber Alan1:Memo Alan2:Memo Alan3:Memo Alan4:Memo Alan5:Memo Alan6:Memo "
     "Alan7:Memo Alan8:Memo Alan9:Memo Alan10:Memo Alan11:Memo Alan12:Memo Alan13:Memo Alan14:Memo "
     "Alan15:Memo Alan16:Memo Alan17:Memo Alan18:Memo Alan19:Memo Alan20:Memo"},
    {"MasrafGruplari", "no:AutoNumber GrupAdi:Text"},
    {"MasrafGiderler", "Kimlik:AutoNumber Tarih:Date Miktar:Currency GiderOdendi:YesNo "
                       "GiderAciklamasi:Text GiderAdi:Text KullaniciAdi:Text KullaniciTuru:Text "
                       "DetayliTarih:Time deger:Long GrupAdi:Text GrupNo:Long"},
    {"Personel", "no:AutoNumber AdiSoyadi:Text tel1:Text tel2:Text mail:Text adres:Text "
                 "cinsiyet:Text DogumTarihi:Text TcNo:Text SGKno:Text CalismaSaatleri:Text "
                 "OdemeAraligi:Text BaslamaTarihi:Text KayitTarihi:Text Kayiteden:Text "
                 "KayitedenNo:Text adres2:Text VergiNo:Text"},
    {"PersonelOdemeler", "no:AutoNumber PersonelAdi:Text PersonelNo:Text ToplamTutar:Currency "
                         "OdemeTuru:Text HesapNo:Text OdenenTarih:Text KayitTarihi:Text Not:Text "
                         "Kayiteden:Text KayitedenNo:Text Vergi:Currency NetOdenen:Currency"},
    {"PersonelDosyalari",
     "no:AutoNumber CalisanAdi:Text CalisanNo:Text DosyaAdi:Text DosyaAciklamasi:Text "
     "DosyaTarihi:Text DosyaKonumu:Text DosyaKonumu2:Text"},
};

// Columns the program adds to the data model: each draft row names the workstation it
// belongs to, so two examination screens never see each other's drafts; the SMS settings
// keep the address of the provider's gateway; a charge's note row names its charge, and a
// counter-entry the ledger row it cancels and why; a drug carries its class and its pregnancy
// warning for the prescription's warnings.
static const char *const addedColumns[][2] = {
    {"gecici_ICD_MUAYENE", "ISTASYON:Text"},
    {"GeciciRecete", "ISTASYON:Text"},
    {"SMS_AYARI", "API_SUNUCU:Text API_YOLU:Text"},
    {"ODEME_CIZELGESI", "ISLEM_ID:Long IPTAL_EDILEN_ID:Long IPTAL_NEDENI:Text"},
    {"ilacListesi", "ilacSinifi:Text gebelikUyarisi:Long"},
};

// Tables the program adds to the data model: the log of every SMS it tried to send, the
// general summary's totals per day and per day and service, and the warnings answered while
// prescriptions were written.
static const char *const addedTables[][2] = {
    {"SMS_GECMISI",
     "ID:AutoNumber ZAMAN:Stamp TUR:Text TELEFON:Text MESAJ:Text SONUC:Text HTTP_DURUM:Long"},
    {"GUNLUK_OZET", "TARIH:Date KABUL:Long KABUL_BITEN:Long KABUL_BEKLEYEN:Long KABUL_IPTAL:Long "
                    "KABUL_GELMEYEN:Long MUAYENE:Long MUAYENE_KONTROL:Long MUAYENE_FATURALI:Long "
                    "MUAYENE_FATURASIZ:Long FATURA_TUTARI:Currency RECETE:Long"},
    {"GUNLUK_OZET_HIZMET", "TARIH:Date HIZMET_NO:Long MUAYENE:Long"},
    {"RECETE_UYARILARI",
     "no:AutoNumber ReceteKodu:Text ILAC_ADI:Text UYARI:Memo CEVAP:Text Kayit:Stamp"},
};

class TestSchema : public QObject
{
    Q_OBJECT

    static QString kindOf(const QString &declaredType, bool primaryKey)
    {
        // Maps a declared column type to the kind name the arrays use, and the map is built once,
        // on the first call. The declared names also fix SQLite's column affinity by its substring
        // rules: CURRENCY_INT contains INT and gets integer affinity; DATE_TEXT, TIME_TEXT and
        // STAMP_TEXT contain TEXT and store text; BOOLEAN matches no rule and gets numeric
        // affinity.
        static const QHash<QString, QString> kinds{
            {QStringLiteral("INTEGER"), QStringLiteral("Long")},
            {QStringLiteral("VARCHAR(255)"), QStringLiteral("Text")},
            {QStringLiteral("TEXT"), QStringLiteral("Memo")},
            {QStringLiteral("CURRENCY_INT"), QStringLiteral("Currency")},
            {QStringLiteral("DATE_TEXT"), QStringLiteral("Date")},
            {QStringLiteral("TIME_TEXT"), QStringLiteral("Time")},
            {QStringLiteral("STAMP_TEXT"), QStringLiteral("Stamp")},
            {QStringLiteral("BOOLEAN"), QStringLiteral("YesNo")},
        };
        // An INTEGER column only reads as AutoNumber when it is the primary key. In SQLite such a
        // column is the rowid itself and is given a new value when a row is inserted without one.
        // A key of any other declared type keeps its ordinary kind.
        if (primaryKey && declaredType == QLatin1String("INTEGER"))
            return QStringLiteral("AutoNumber");
        // An unlisted type comes back as '?' followed by the type, so REAL gives ?REAL. That
        // matches no expected kind, so the comparison fails and its message shows the stray type.
        return kinds.value(declaredType, QStringLiteral("?") + declaredType);
    }

    // Renders a table's columns in the arrays' form. For example, ICDtaniListesi declared as
    // INTEGER PRIMARY KEY, VARCHAR(255), INTEGER, VARCHAR(255) gives "no:AutoNumber kod:Text
    // favori:Long tanim:Text".
    static QString fieldsOf(Database &db, const QString &table)
    {
        QStringList fields;
        QSqlQuery info =
            db.exec(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
        while (info.next())
            fields << info.value(0).toString() + u':' +
                          kindOf(info.value(1).toString(), info.value(2).toInt() == 1);
        // The fields are joined with single spaces, so the expected strings must put exactly one
        // space between fields and list them in the table's own order.
        return fields.join(u' ');
    }

private slots:
    // Checks every model table with its added columns, then every added table, then that the
    // database holds no other plain table.
    void everyTableAndField()
    {
        ClinicFixture clinic;
        QStringList expectedNames;
        for (const auto &table : expectedTables) {
            const QString name = QString::fromUtf8(table[0]);
            expectedNames << name;
            QString expected = QString::fromUtf8(table[1]);
            // Added columns are appended after the model's, so they must be the table's last
            // columns, in the order written. For example, ilacListesi must end with favori:Long
            // ilacSinifi:Text gebelikUyarisi:Long.
            for (const auto &added : addedColumns)
                if (name == QLatin1String(added[0]))
                    expected += u' ' + QString::fromUtf8(added[1]);
            QCOMPARE(fieldsOf(clinic.db(), name), expected);
        }
        // Guards the array itself: an entry dropped from it changes this count of 29, which the
        // per-table loop alone would not notice. With the four added tables the list grows to 33
        // names.
        QCOMPARE(expectedNames.size(), 29);
        // Added tables have no model entry, so their text is compared exactly as written.
        for (const auto &table : addedTables) {
            const QString name = QString::fromUtf8(table[0]);
            expectedNames << name;
            QCOMPARE(fieldsOf(clinic.db(), name), QString::fromUtf8(table[1]));
        }

        // Besides the filter on type, the name filter drops SQLite's own bookkeeping tables such
        // as sqlite_schema and sqlite_sequence, which are also listed with type table.
        QStringList actualNames;
        // The search index's tables (a virtual table and its shadow tables) are not data.
        QSqlQuery tables = clinic.db().exec(
            QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = "
                           "'table' AND name NOT LIKE 'sqlite_%'"));
        while (tables.next())
            actualNames << tables.value(0).toString();
        // Both lists are sorted, so the order in which tables were created does not matter. A
        // table missing from the database, or one present but not named in the arrays, makes the
        // lists differ.
        actualNames.sort();
        expectedNames.sort();
        QCOMPARE(actualNames, expectedNames);
    }

    // Each insert names a column that an unquoted statement could not use as written: the hyphen
    // in E-Mail, the keyword NOT, lower-case not, and the letters ı and Ş. The selects below quote
    // the same names in double quotes.
    void oddNamesAreUsableInStatements()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        db.insert(QStringLiteral("Hastalar"), {{QStringLiteral("E-Mail"), QStringLiteral("a@b")},
                                               {QStringLiteral("NOT"), QStringLiteral("uyarı")}});
        db.insert(QStringLiteral("RECETEADETISIMLERI"), {{QStringLiteral("AdetAdı"), "1 kutu"}});
        db.insert(QStringLiteral("RECETEKULLANIMSEKLIISIMLERI"),
                  {{QStringLiteral("KullanimSekliAdı"), "günde 2"}});
        // GeciciRecete and ANA_Receteler are only written, not read back.
        db.insert(QStringLiteral("GeciciRecete"), {{QStringLiteral("ilacAdı"), "PAROL"}});
        db.insert(QStringLiteral("SMS_AYARI"), {{QStringLiteral("SMS_YAKLAŞTI_ISIM"), 1}});
        db.insert(QStringLiteral("ANA_Receteler"), {{QStringLiteral("not"), "x"}});
        // || joins the two texts, so a@b and uyarı read back together as a@buyarı.
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT \"E-Mail\" || \"NOT\" FROM \"Hastalar\"")).toString(),
            QStringLiteral("a@buyarı"));
        // Ordering by kimlik descending takes the highest key, which is the row just inserted, so
        // a row the table may already hold does not decide the result.
        QCOMPARE(db.scalar(QStringLiteral("SELECT \"AdetAdı\" FROM \"RECETEADETISIMLERI\" ORDER BY "
                                          "\"kimlik\" DESC"))
                     .toString(),
                 QStringLiteral("1 kutu"));
        // The field was written as the integer 1 and must read back as 1 from its Long column.
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT \"SMS_YAKLAŞTI_ISIM\" FROM \"SMS_AYARI\"")).toInt(),
            1);
    }

    // Randevu.MusteriNo is a Long and ANA_Receteler.MusteriNo is a Text, so the same customer 17
    // is stored once as a number and once as text.
    void keysComparedAsText()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        db.insert(QStringLiteral("Randevu"), {{QStringLiteral("MusteriNo"), 17},
                                              {QStringLiteral("Kabul"), QStringLiteral("0")}});
        db.insert(QStringLiteral("ANA_Receteler"), {{QStringLiteral("MusteriNo"), "17"}});
        // CAST turns 17 into '17', which equals the Text column's '17', so the one appointment
        // pairs with the one prescription and the count is 1. The join thereby compares text with
        // text rather than relying on a text being converted to a number.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"Randevu\" r JOIN "
                                          "\"ANA_Receteler\" a ON CAST(r.\"MusteriNo\" AS TEXT) = "
                                          "a.\"MusteriNo\""))
                     .toInt(),
                 1);
        // Kabul is a Text column holding '0', and a bound text '0' must find it.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"Randevu\" WHERE \"Kabul\" = ?"),
                           {QStringLiteral("0")})
                     .toInt(),
                 1);
    }
};

// Runs the slots in a QCoreApplication without a GUI; the moc include supplies the Q_OBJECT code
// for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
