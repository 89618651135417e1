-- Clinic database, schema version Database::SchemaVersion (a database of an older version is
-- brought here by the migrations in Migrations.cpp when it is opened).
--
-- Column kinds and how they are stored:
--   INTEGER PRIMARY KEY AUTOINCREMENT  row number given by the database
--   INTEGER       whole number
--   VARCHAR(255)  short text, at most 255 characters
--   TEXT          long text without a limit
--   CURRENCY_INT  money in whole ten-thousandths (1,50 TL is 15000)
--   DATE_TEXT     calendar day 'yyyy-MM-dd'
--   TIME_TEXT     time of day 'HH:mm:ss'
--   STAMP_TEXT    moment 'yyyy-MM-ddTHH:mm:ss'
--   BOOLEAN       0 or 1
-- Statements are separated by a line holding a single ';'. Both engines read this file (the
-- database's dialect names each kind in its own terms); what only one engine has — triggers,
-- the search index — follows in schema-sqlite.sql and schema-postgres.sql.

CREATE TABLE "Hastalar" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Adi" VARCHAR(255),
    "Soyadi" VARCHAR(255),
    "BabaAdi" VARCHAR(255),
    "AnneAdi" VARCHAR(255),
    "DogumTarihi" DATE_TEXT,
    "DosyaNo" INTEGER,
    "Telefon" VARCHAR(255),
    "Adres" TEXT,
    "Telefon2" VARCHAR(255),
    "Cinsiyet" VARCHAR(255),
    "E-Mail" VARCHAR(255),
    "KanGrubu" VARCHAR(255),
    "Sigara" VARCHAR(255),
    "Alkol" VARCHAR(255),
    "Boy" VARCHAR(255),
    "Kilo" VARCHAR(255),
    "Alerji" TEXT,
    "HepatitB" VARCHAR(255),
    "HIV" VARCHAR(255),
    "Diyabet" VARCHAR(255),
    "AileviHastaliklar" TEXT,
    "GecirmisOlduguHastaliklar" TEXT,
    "GecirmisOlduguAmeliyatlar" TEXT,
    "KullandigiIlaclar" TEXT,
    "NeredenDuydun" VARCHAR(255),
    "NOT" TEXT,
    "Meslek" VARCHAR(255),
    "Gebelik" VARCHAR(255),
    "GebelikTarihi" DATE_TEXT,
    "MedeniHali" VARCHAR(255),
    "TCNo" VARCHAR(255),
    "Kayit" STAMP_TEXT,
    "aktifpasif" INTEGER,
    "HASTA_G" VARCHAR(255),
    "HASTA_P" VARCHAR(255),
    "HASTA_O" VARCHAR(255),
    "HASTA_Y" VARCHAR(255),
    "HASTA_DC" VARCHAR(255),
    "HASTA_A" VARCHAR(255),
    "HASTA_EXU" VARCHAR(255),
    "HASTA_TA" VARCHAR(255),
    "ES_KANGRUBU" VARCHAR(255),
    "ES_MESLEK" VARCHAR(255),
    "BEKLEYENODEME" CURRENCY_INT
)
;
CREATE TABLE "Randevu" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "sira" INTEGER,
    "TCNo" VARCHAR(255),
    "DosyaNo" VARCHAR(255),
    "islem" VARCHAR(255),
    "Tarih" DATE_TEXT,
    "Saat" TIME_TEXT,
    "Kayit" STAMP_TEXT,
    "MusteriNo" INTEGER,
    "Sonuc" VARCHAR(255),
    "NOT" TEXT,
    "Kabul" VARCHAR(255),
    "AdiSoyadi" VARCHAR(255),
    "HastaYasi" VARCHAR(255),
    "FATURALI" INTEGER,
    "PROTOKOL_NO" VARCHAR(255),
    "KONTROL" INTEGER,
    "Gebelik" INTEGER
)
;
CREATE TABLE "MUAYENE_TAKIP" (
    "MUAYENE_NO" INTEGER PRIMARY KEY AUTOINCREMENT,
    "HASTA_NO" INTEGER,
    "HASTA_ADI" VARCHAR(255),
    "HASTA_SOYADI" VARCHAR(255),
    "HASTA_TC" VARCHAR(255),
    "TARIH" DATE_TEXT,
    "SAAT" TIME_TEXT,
    "MUAYENE_NOT" TEXT,
    "SIKAYET_HIKAYESI" TEXT,
    "HASTA_G" VARCHAR(255),
    "HASTA_P" VARCHAR(255),
    "HASTA_O" VARCHAR(255),
    "HASTA_Y" VARCHAR(255),
    "HASTA_DC" VARCHAR(255),
    "HASTA_A" VARCHAR(255),
    "HASTA_EXU" VARCHAR(255),
    "HASTA_TA" VARCHAR(255),
    "HASTA_KILO" VARCHAR(255),
    "HASTA_TERMIN" VARCHAR(255),
    "HASTA_MEDENIDURUM" VARCHAR(255),
    "HASTA_KADINKANGRUBU" VARCHAR(255),
    "HASTA_ERKEKKANGRUBU" VARCHAR(255),
    "HASTA_SAT" VARCHAR(255),
    "HASTA_ADETDUZENI" VARCHAR(255),
    "HASTA_KORUNMAYONTEMI" VARCHAR(255),
    "HASTA_AILEVIHASTALIKLAR" TEXT,
    "HASTA_GECIRDIGIHASTALIKLAR" TEXT,
    "HASTA_OPERASYONLAR" TEXT,
    "HASTA_KULLANDIGIILACLAR" TEXT,
    "HASTA_FIZIKMUAYENE" TEXT,
    "HASTA_EGO" VARCHAR(255),
    "HASTA_VAJEN" VARCHAR(255),
    "HASTA_SERVIKS" VARCHAR(255),
    "HASTA_UTERUS" VARCHAR(255),
    "HASTA_ADNEKSLER" VARCHAR(255),
    "HASTA_USG" TEXT,
    "HASTA_DIGER" VARCHAR(255),
    "HASTA_NST" VARCHAR(255),
    "HASTA_TEDAVI" TEXT,
    "HASTA_ENSONDOGUMSEKLI" VARCHAR(255),
    "HASTA_ANNEDERISKFAKTORU" TEXT,
    "FATURALI" INTEGER,
    "FATURA_TIPI" VARCHAR(255),
    "FATURA_FIYATI" CURRENCY_INT,
    "FATURA_HIZMET_NO" INTEGER,
    "PROTOKOL_NO" VARCHAR(255),
    "KONTROL" INTEGER,
    "GEBELIK_RUTINLERI" TEXT,
    "OGTT" VARCHAR(255),
    "IKILI_TARAMA" VARCHAR(255),
    "UCLUDORTLU_TARAMA" VARCHAR(255),
    "JMUAYENE" TEXT,
    "JUSG" TEXT,
    "JDIGER" VARCHAR(255),
    "JSONUC" TEXT,
    "Gebelik" INTEGER
)
;
CREATE TABLE "MUAYENE_ISLEM_TANIMLARI" (
    "HIZMET_NO" INTEGER PRIMARY KEY AUTOINCREMENT,
    "HIZMETIN_TANIMI" VARCHAR(255),
    "HIZMETIN_FIYATI" CURRENCY_INT,
    "EKLENME_TARIHI" DATE_TEXT,
    "DUZENLEME_TARIHI" DATE_TEXT,
    "RENK" VARCHAR(255)
)
;
CREATE TABLE "ICD_MUAYENE" (
    "nosu" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ICD_kodu" VARCHAR(255),
    "ICD_aciklama" VARCHAR(255),
    "Hasta_No" INTEGER,
    "Hasta_AdiSoyadi" VARCHAR(255),
    "Muayene_No" INTEGER,
    "Tarih" DATE_TEXT,
    "Saat" TIME_TEXT,
    "Kayit" STAMP_TEXT,
    "PROTOKOL_NO" VARCHAR(255),
    "DOSYA_NO" INTEGER
)
;
CREATE TABLE "gecici_ICD_MUAYENE" (
    "nosu" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ICD_kodu" VARCHAR(255),
    "ICD_aciklama" VARCHAR(255),
    "Hasta_No" INTEGER,
    "Hasta_AdiSoyadi" VARCHAR(255),
    "Muayene_No" INTEGER,
    "Tarih" DATE_TEXT,
    "Saat" TIME_TEXT,
    "Kayit" STAMP_TEXT,
    "Yeni" INTEGER,
    "PROTOKOL_NO" VARCHAR(255),
    -- The workstation whose examination the draft belongs to.
    "ISTASYON" VARCHAR(255)
)
;
CREATE TABLE "ICDtaniListesi" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "kod" VARCHAR(255),
    "favori" INTEGER,
    "tanim" VARCHAR(255)
)
;
CREATE TABLE "ilacListesi" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "barkod" VARCHAR(255),
    "ilacAdi" VARCHAR(255),
    "etkenMadde" VARCHAR(255),
    "favori" INTEGER,
    -- The drug's class (a code of core/DrugSafety, empty: none) and what its label says of
    -- pregnancy (0 nothing, 1 to be avoided, 2 contraindicated): the prescription's warnings.
    "ilacSinifi" VARCHAR(255),
    "gebelikUyarisi" INTEGER
)
;
CREATE TABLE "ANA_Receteler" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "MusteriNo" VARCHAR(255),
    "ReceteKodu" VARCHAR(255),
    "ReceteTarihi" DATE_TEXT,
    "not" VARCHAR(255),
    "Musteri_AdiSoyadi" VARCHAR(255),
    "Muayene_No" INTEGER,
    "Tarih" DATE_TEXT,
    "Saat" TIME_TEXT,
    "Kayit" STAMP_TEXT,
    "DosyaNo" VARCHAR(255),
    "PROTOKOL_NO" VARCHAR(255),
    "DOSYA_NO" INTEGER,
    "TANI" VARCHAR(255)
)
;
CREATE TABLE "Receteler" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "MusteriNo" VARCHAR(255),
    "ReceteKodu" VARCHAR(255),
    "ReceteTarihi" DATE_TEXT,
    "not" VARCHAR(255),
    "Musteri_AdiSoyadi" VARCHAR(255),
    "Muayene_No" INTEGER,
    "Tarih" DATE_TEXT,
    "Saat" TIME_TEXT,
    "Kayit" STAMP_TEXT,
    "ILAC_ADI" VARCHAR(255),
    "ILAC_ADET" VARCHAR(255),
    "ILAC_KULLANIM" VARCHAR(255),
    "HASTA_TC" VARCHAR(255),
    "HASTA_DOSYANO" VARCHAR(255),
    "HASTA_TANI1" VARCHAR(255),
    "HASTA_TANI2" VARCHAR(255),
    "HASTA_TANI3" VARCHAR(255),
    "HASTA_TANI4" VARCHAR(255),
    "HASTA_TANI5" VARCHAR(255),
    "HASTA_TANI6" VARCHAR(255),
    "DosyaNo" VARCHAR(255),
    "PROTOKOL_NO" VARCHAR(255)
)
;
-- The allergy and pregnancy warnings shown while a prescription was written, with the doctor's
-- answer ("Evet": the drug was prescribed anyway, "Hayır": it was left out).
CREATE TABLE "RECETE_UYARILARI" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ReceteKodu" VARCHAR(255),
    "ILAC_ADI" VARCHAR(255),
    "UYARI" TEXT,
    "CEVAP" VARCHAR(255),
    "Kayit" STAMP_TEXT
)
;
CREATE TABLE "GeciciRecete" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ilacAdı" VARCHAR(255),
    "KullanimSekli" VARCHAR(255),
    "Adet" VARCHAR(255),
    "barkod" VARCHAR(255),
    -- The workstation whose prescription the draft line belongs to.
    "ISTASYON" VARCHAR(255)
)
;
CREATE TABLE "RECETEADETISIMLERI" (
    "kimlik" INTEGER PRIMARY KEY AUTOINCREMENT,
    "AdetAdı" VARCHAR(255)
)
;
CREATE TABLE "RECETEKULLANIMSEKLIISIMLERI" (
    "kimlik" INTEGER PRIMARY KEY AUTOINCREMENT,
    "KullanimSekliAdı" VARCHAR(255)
)
;
CREATE TABLE "EPIKRIZ" (
    "EPIKRIZ_NO" INTEGER PRIMARY KEY AUTOINCREMENT,
    "SIKAYET" TEXT,
    "ANAMNEZ" TEXT,
    "OZGECMIS" TEXT,
    "SOYGECMIS" TEXT,
    "KULLANDIGIILACLAR" TEXT,
    "MUAYENEBULGULARI" TEXT,
    "ONERILER" TEXT,
    "KARARSONUC" TEXT,
    "TARIH" DATE_TEXT,
    "ENSON_DUZENLEMETARIHI" STAMP_TEXT,
    "HASTA_NO" INTEGER,
    "MUAYENE_NO" INTEGER,
    "HASTA_ADISOYADI" VARCHAR(255),
    "KLINIK_IZLEM" TEXT,
    "PROTOKOL_NO" VARCHAR(255),
    "DOSYA_NO" INTEGER
)
;
CREATE TABLE "DETAYLI_USG" (
    "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "HASTA_NO" INTEGER,
    "HASTA_ADI" VARCHAR(255),
    "TARIH" DATE_TEXT,
    "SAT" DATE_TEXT,
    "HAFTA" VARCHAR(255),
    "TERMIN" VARCHAR(255),
    "BPD" VARCHAR(255),
    "HC" VARCHAR(255),
    "AC" VARCHAR(255),
    "FL" VARCHAR(255),
    "EFW" VARCHAR(255),
    "CRL" VARCHAR(255),
    "BEYIN" VARCHAR(255),
    "KAFA" VARCHAR(255),
    "DUDAK" VARCHAR(255),
    "BURUN" VARCHAR(255),
    "KALP" VARCHAR(255),
    "AKCIGER" VARCHAR(255),
    "ABDOMEN" VARCHAR(255),
    "OMURGA" VARCHAR(255),
    "EKSTREMITE" VARCHAR(255),
    "GENITAL" VARCHAR(255),
    "PLASENTA_LOKALIZOSYONU" VARCHAR(255),
    "PLASENTA_GRADE" VARCHAR(255),
    "AFI" VARCHAR(255),
    "RISK" VARCHAR(255),
    "ANOMALILER" VARCHAR(255),
    "IKIZCOGUL_GEBELIK" VARCHAR(255),
    "NORMAL_BULGULAR" TEXT,
    "ANORMAL_BULGULAR" TEXT,
    "GENEL_DEGERLENDIRME" TEXT,
    "TAKIP_PLANI" TEXT,
    "HASTA_BILGILENDIRME" TEXT,
    "ACIKLAMA" TEXT,
    "PROTOKOL_NO" VARCHAR(255)
)
;
CREATE TABLE "MuayeneResimleri" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Muayene_No" VARCHAR(255),
    "Hasta_No" VARCHAR(255),
    "DosyaAdi" VARCHAR(255),
    "DosyaAciklamasi" VARCHAR(255),
    "DosyaTarihi" VARCHAR(255),
    "DosyaKonumu" VARCHAR(255),
    "DosyaKonumu2" VARCHAR(255),
    "PROTOKOL_NO" VARCHAR(255)
)
;
CREATE TABLE "HastaBelgeleri" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Muayene_No" VARCHAR(255),
    "Hasta_No" VARCHAR(255),
    "DosyaAdi" VARCHAR(255),
    "DosyaAciklamasi" VARCHAR(255),
    "DosyaTarihi" VARCHAR(255),
    "DosyaKonumu" VARCHAR(255),
    "DosyaKonumu2" VARCHAR(255),
    "PROTOKOL_NO" VARCHAR(255),
    "DOSYA_NO" INTEGER
)
;
CREATE TABLE "RANDEVUGERCEK" (
    "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "HastaID" VARCHAR(255),
    "HastaAdISOYADI" VARCHAR(255),
    "SAAT" VARCHAR(255),
    "TARIH" DATE_TEXT,
    "TELEFON" VARCHAR(255),
    "ACIKLAMA" VARCHAR(255),
    "SIKAYET" VARCHAR(255),
    "SMS" INTEGER,
    "AKTIFLIK" INTEGER
)
;
CREATE TABLE "SMS_AYARI" (
    "NO" INTEGER PRIMARY KEY AUTOINCREMENT,
    "API_KUL_NO" VARCHAR(255),
    "API_KUL_ADI" VARCHAR(255),
    "API_SIFRE" VARCHAR(255),
    "ORGINATOR" VARCHAR(255),
    "SMS_RANDEVU_KAYIT" VARCHAR(255),
    "SMS_RANDEVU_YAKLASTI" VARCHAR(255),
    "SMS_KAYIT_ISIM" INTEGER,
    "SMS_KAYIT_TARIH" INTEGER,
    "SMS_YAKLAŞTI_ISIM" INTEGER,
    "AKTIFLIK" INTEGER,
    "SMS_HATAKODU_UYARI" INTEGER,
    "SMS_OK_UYARI" INTEGER,
    "SMS_OK2_UYARI" INTEGER,
    -- The SMS provider's HTTP gateway: host (with an optional port) and path.
    "API_SUNUCU" VARCHAR(255),
    "API_YOLU" VARCHAR(255)
)
;
-- Every SMS the program tried to send: when, what kind ("RANDEVU" or "İPTAL"), to which
-- phone, the message body (never the account's password), what the user was told, and the
-- gateway's HTTP status (NULL when no answer came or nothing was sent).
CREATE TABLE "SMS_GECMISI" (
    "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "ZAMAN" STAMP_TEXT,
    "TUR" VARCHAR(255),
    "TELEFON" VARCHAR(255),
    "MESAJ" VARCHAR(255),
    "SONUC" VARCHAR(255),
    "HTTP_DURUM" INTEGER
)
;
CREATE TABLE "ODEME_CIZELGESI" (
    "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "HASTA_NO" INTEGER,
    "HASTA_ADI" VARCHAR(255),
    "ISLEM_ADI" VARCHAR(255),
    "TUTAR" CURRENCY_INT,
    "ODEME_TURU" VARCHAR(255),
    "ACIKLAMA" VARCHAR(255),
    "TARIH" STAMP_TEXT,
    -- A charge's note row: the charge row it documents.
    "ISLEM_ID" INTEGER,
    -- A counter-entry: the row it cancels (a charge or a payment) and why. A mistake is never
    -- corrected by changing or deleting a row, nor by a negative amount.
    "IPTAL_EDILEN_ID" INTEGER,
    "IPTAL_NEDENI" VARCHAR(255)
)
;
CREATE TABLE "Ayarlar" (
    "AYAR_NO" INTEGER PRIMARY KEY AUTOINCREMENT,
    "UNVAN" VARCHAR(255),
    "DOKTOR_ADI" VARCHAR(255),
    "MESLEK_ADI" VARCHAR(255),
    "TELEFON" VARCHAR(255),
    "ADRES" VARCHAR(255),
    "WEBSITE" VARCHAR(255),
    "ALT_RESIM_RECETE" VARCHAR(255),
    "RAPOR_RENGI" VARCHAR(255),
    "ANASAYFA_LOGO" VARCHAR(255),
    "GIRIS_LOGO" VARCHAR(255),
    "CIKTI_KARE_LOGO" VARCHAR(255),
    "ACIK_POL" VARCHAR(255),
    "YEDEK1" VARCHAR(255),
    "YEDEK2" VARCHAR(255),
    "YEDEK3" VARCHAR(255),
    "YEDEK4" VARCHAR(255),
    "YEDEK5" VARCHAR(255),
    "YEDEK6" VARCHAR(255),
    "YEDEK7" CURRENCY_INT
)
;
CREATE TABLE "CHAT" (
    "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "GONDEREN_ID" VARCHAR(255),
    "ALICI_ID" VARCHAR(255),
    "TARIH" STAMP_TEXT,
    "SAAT" TIME_TEXT,
    "Okundu" INTEGER,
    "MESAJ" VARCHAR(255),
    "ISTASYON" VARCHAR(255)
)
;
CREATE TABLE "Tablo1" (
    "Kimlik" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Alan1" TEXT, "Alan2" TEXT, "Alan3" TEXT, "Alan4" TEXT, "Alan5" TEXT,
    "Alan6" TEXT, "Alan7" TEXT, "Alan8" TEXT, "Alan9" TEXT, "Alan10" TEXT
)
;
CREATE TABLE "Tablo2" (
    "Kimlik" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Alan1" TEXT, "Alan2" TEXT, "Alan3" TEXT, "Alan4" TEXT, "Alan5" TEXT,
    "Alan6" TEXT, "Alan7" TEXT, "Alan8" TEXT, "Alan9" TEXT, "Alan10" TEXT,
    "Alan11" TEXT, "Alan12" TEXT, "Alan13" TEXT, "Alan14" TEXT, "Alan15" TEXT,
    "Alan16" TEXT, "Alan17" TEXT, "Alan18" TEXT, "Alan19" TEXT, "Alan20" TEXT
)
;
CREATE TABLE "MasrafGruplari" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "GrupAdi" VARCHAR(255)
)
;
CREATE TABLE "MasrafGiderler" (
    "Kimlik" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Tarih" DATE_TEXT,
    "Miktar" CURRENCY_INT,
    "GiderOdendi" BOOLEAN,
    "GiderAciklamasi" VARCHAR(255),
    "GiderAdi" VARCHAR(255),
    "KullaniciAdi" VARCHAR(255),
    "KullaniciTuru" VARCHAR(255),
    "DetayliTarih" TIME_TEXT,
    "deger" INTEGER,
    "GrupAdi" VARCHAR(255),
    "GrupNo" INTEGER
)
;
CREATE TABLE "Personel" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "AdiSoyadi" VARCHAR(255),
    "tel1" VARCHAR(255),
    "tel2" VARCHAR(255),
    "mail" VARCHAR(255),
    "adres" VARCHAR(255),
    "cinsiyet" VARCHAR(255),
    "DogumTarihi" VARCHAR(255),
    "TcNo" VARCHAR(255),
    "SGKno" VARCHAR(255),
    "CalismaSaatleri" VARCHAR(255),
    "OdemeAraligi" VARCHAR(255),
    "BaslamaTarihi" VARCHAR(255),
    "KayitTarihi" VARCHAR(255),
    "Kayiteden" VARCHAR(255),
    "KayitedenNo" VARCHAR(255),
    "adres2" VARCHAR(255),
    "VergiNo" VARCHAR(255)
)
;
CREATE TABLE "PersonelOdemeler" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "PersonelAdi" VARCHAR(255),
    "PersonelNo" VARCHAR(255),
    "ToplamTutar" CURRENCY_INT,
    "OdemeTuru" VARCHAR(255),
    "HesapNo" VARCHAR(255),
    "OdenenTarih" VARCHAR(255),
    "KayitTarihi" VARCHAR(255),
    "Not" VARCHAR(255),
    "Kayiteden" VARCHAR(255),
    "KayitedenNo" VARCHAR(255),
    "Vergi" CURRENCY_INT,
    "NetOdenen" CURRENCY_INT
)
;
CREATE TABLE "PersonelDosyalari" (
    "no" INTEGER PRIMARY KEY AUTOINCREMENT,
    "CalisanAdi" VARCHAR(255),
    "CalisanNo" VARCHAR(255),
    "DosyaAdi" VARCHAR(255),
    "DosyaAciklamasi" VARCHAR(255),
    "DosyaTarihi" VARCHAR(255),
    "DosyaKonumu" VARCHAR(255),
    "DosyaKonumu2" VARCHAR(255)
)
;
-- Indexes on what the screens look rows up by.
CREATE INDEX "ix_Hastalar_TCNo" ON "Hastalar" ("TCNo")
;
CREATE INDEX "ix_Hastalar_DosyaNo" ON "Hastalar" ("DosyaNo")
;
CREATE INDEX "ix_Hastalar_Kayit" ON "Hastalar" ("Kayit")
;
CREATE INDEX "ix_Randevu_Tarih_Kabul" ON "Randevu" ("Tarih", "Kabul")
;
CREATE INDEX "ix_Randevu_Kabul" ON "Randevu" ("Kabul")
;
CREATE INDEX "ix_Randevu_PROTOKOL_NO" ON "Randevu" ("PROTOKOL_NO")
;
CREATE INDEX "ix_Randevu_MusteriNo" ON "Randevu" ("MusteriNo")
;
CREATE INDEX "ix_Randevu_TCNo" ON "Randevu" ("TCNo")
;
CREATE INDEX "ix_MUAYENE_TAKIP_PROTOKOL_NO" ON "MUAYENE_TAKIP" ("PROTOKOL_NO")
;
-- The highest protocol number: the widest digit text, then the greatest.
CREATE INDEX "ix_Randevu_PROTOKOL_NO_width" ON "Randevu" (length("PROTOKOL_NO"), "PROTOKOL_NO")
;
CREATE INDEX "ix_MUAYENE_TAKIP_PROTOKOL_NO_width" ON "MUAYENE_TAKIP" (length("PROTOKOL_NO"), "PROTOKOL_NO")
;
CREATE INDEX "ix_MUAYENE_TAKIP_HASTA_NO" ON "MUAYENE_TAKIP" ("HASTA_NO")
;
CREATE INDEX "ix_MUAYENE_TAKIP_HASTA_TC" ON "MUAYENE_TAKIP" ("HASTA_TC")
;
-- The examinations list in its order, with the columns its search boxes look into: a search
-- that matches few rows tests every entry of this index instead of every examination row.
CREATE INDEX "ix_MUAYENE_TAKIP_list" ON "MUAYENE_TAKIP"
    ("TARIH", "MUAYENE_NO", "HASTA_ADI", "HASTA_SOYADI", "HASTA_TC", "PROTOKOL_NO")
;
-- Everything the general summary counts and adds up, so that its figures come from the index
-- alone instead of from years of full examination rows.
CREATE INDEX "ix_MUAYENE_TAKIP_summary" ON "MUAYENE_TAKIP"
    ("TARIH", "KONTROL", "FATURALI", "FATURA_HIZMET_NO", "FATURA_FIYATI")
;
CREATE INDEX "ix_ICD_MUAYENE_PROTOKOL_NO" ON "ICD_MUAYENE" ("PROTOKOL_NO")
;
CREATE INDEX "ix_ICD_MUAYENE_Hasta_No" ON "ICD_MUAYENE" ("Hasta_No", "PROTOKOL_NO")
;
CREATE INDEX "ix_gecici_ICD_MUAYENE_ISTASYON" ON "gecici_ICD_MUAYENE" ("ISTASYON")
;
CREATE INDEX "ix_GeciciRecete_ISTASYON" ON "GeciciRecete" ("ISTASYON")
;
CREATE INDEX "ix_ICDtaniListesi_kod" ON "ICDtaniListesi" ("kod")
;
CREATE INDEX "ix_ICDtaniListesi_tanim" ON "ICDtaniListesi" ("tanim" COLLATE TURKCE)
;
CREATE INDEX "ix_ilacListesi_ilacAdi" ON "ilacListesi" ("ilacAdi" COLLATE TURKCE)
;
CREATE INDEX "ix_ilacListesi_etkenMadde" ON "ilacListesi" ("etkenMadde" COLLATE TURKCE)
;
CREATE INDEX "ix_ANA_Receteler_PROTOKOL_NO" ON "ANA_Receteler" ("PROTOKOL_NO")
;
CREATE INDEX "ix_ANA_Receteler_MusteriNo" ON "ANA_Receteler" ("MusteriNo")
;
CREATE INDEX "ix_ANA_Receteler_ReceteKodu" ON "ANA_Receteler" ("ReceteKodu")
;
CREATE INDEX "ix_ANA_Receteler_Tarih" ON "ANA_Receteler" ("Tarih")
;
CREATE INDEX "ix_Receteler_ReceteKodu" ON "Receteler" ("ReceteKodu")
;
CREATE INDEX "ix_Receteler_PROTOKOL_NO" ON "Receteler" ("PROTOKOL_NO")
;
CREATE INDEX "ix_RECETE_UYARILARI_ReceteKodu" ON "RECETE_UYARILARI" ("ReceteKodu")
;
CREATE INDEX "ix_EPIKRIZ_PROTOKOL_NO" ON "EPIKRIZ" ("PROTOKOL_NO")
;
CREATE INDEX "ix_DETAYLI_USG_PROTOKOL_NO" ON "DETAYLI_USG" ("PROTOKOL_NO")
;
CREATE INDEX "ix_DETAYLI_USG_HASTA_NO" ON "DETAYLI_USG" ("HASTA_NO")
;
CREATE INDEX "ix_MuayeneResimleri_PROTOKOL_NO" ON "MuayeneResimleri" ("PROTOKOL_NO")
;
CREATE INDEX "ix_HastaBelgeleri_PROTOKOL_NO" ON "HastaBelgeleri" ("PROTOKOL_NO")
;
CREATE INDEX "ix_RANDEVUGERCEK_TARIH" ON "RANDEVUGERCEK" ("TARIH")
;
CREATE INDEX "ix_SMS_GECMISI_ZAMAN" ON "SMS_GECMISI" ("ZAMAN")
;
CREATE INDEX "ix_ODEME_CIZELGESI_HASTA_NO" ON "ODEME_CIZELGESI" ("HASTA_NO")
;
CREATE INDEX "ix_ODEME_CIZELGESI_TARIH" ON "ODEME_CIZELGESI" ("TARIH")
;
-- A row is cancelled at most once, even by two workstations at the same moment.
CREATE UNIQUE INDEX "ix_ODEME_CIZELGESI_IPTAL_EDILEN_ID" ON "ODEME_CIZELGESI" ("IPTAL_EDILEN_ID")
;
CREATE INDEX "ix_CHAT_ALICI_ID_Okundu" ON "CHAT" ("ALICI_ID", "Okundu")
;
CREATE INDEX "ix_MasrafGiderler_Tarih" ON "MasrafGiderler" ("Tarih")
;
CREATE INDEX "ix_PersonelOdemeler_PersonelNo" ON "PersonelOdemeler" ("PersonelNo")
;
CREATE INDEX "ix_PersonelDosyalari_CalisanNo" ON "PersonelDosyalari" ("CalisanNo")
;
