-- The SQLite clinic database's own part of the schema, created after schema.sql.
-- Statements are separated by a line holding a single ';'.

-- One examination record per visit: a second record under a protocol number that already has
-- one is refused, whoever writes it (a number left empty is not a visit's).
CREATE TRIGGER "MUAYENE_TAKIP_tek_kayit_ekle" BEFORE INSERT ON "MUAYENE_TAKIP"
WHEN NEW."PROTOKOL_NO" <> '' AND EXISTS (SELECT 1 FROM "MUAYENE_TAKIP" WHERE "PROTOKOL_NO" = NEW."PROTOKOL_NO")
BEGIN
    SELECT RAISE(ABORT, 'Bu protokol numarasıyla kayıtlı bir muayene zaten var.');
END
;
CREATE TRIGGER "MUAYENE_TAKIP_tek_kayit_degistir" BEFORE UPDATE OF "PROTOKOL_NO" ON "MUAYENE_TAKIP"
WHEN NEW."PROTOKOL_NO" IS NOT OLD."PROTOKOL_NO" AND NEW."PROTOKOL_NO" <> '' AND EXISTS (SELECT 1 FROM "MUAYENE_TAKIP" WHERE "PROTOKOL_NO" = NEW."PROTOKOL_NO")
BEGIN
    SELECT RAISE(ABORT, 'Bu protokol numarasıyla kayıtlı bir muayene zaten var.');
END
;
-- The search index of the patient and examination lists: the columns their search boxes look
-- into, lower-cased by Turkish rules (trlower), cut into every run of three characters, so that
-- a few letters of a name or digits of a number find their rows without reading every row.
-- The index's row number is the row's key. The triggers keep it in step with every write;
-- every connection that writes these tables therefore needs trlower (the program registers it
-- on each one).
CREATE VIRTUAL TABLE "Hastalar_arama" USING fts5(
    "Adi", "Soyadi", "TCNo", "DosyaNo", tokenize = 'trigram case_sensitive 1'
)
;
CREATE TRIGGER "Hastalar_arama_ekle" AFTER INSERT ON "Hastalar" BEGIN
    INSERT INTO "Hastalar_arama" (rowid, "Adi", "Soyadi", "TCNo", "DosyaNo")
    VALUES (new."no", trlower(new."Adi"), trlower(new."Soyadi"), trlower(new."TCNo"),
            trlower(new."DosyaNo"));
END
;
CREATE TRIGGER "Hastalar_arama_guncelle" AFTER UPDATE OF "no", "Adi", "Soyadi", "TCNo", "DosyaNo"
ON "Hastalar" WHEN old."no" IS NOT new."no" OR old."Adi" IS NOT new."Adi"
    OR old."Soyadi" IS NOT new."Soyadi" OR old."TCNo" IS NOT new."TCNo"
    OR old."DosyaNo" IS NOT new."DosyaNo" BEGIN
    UPDATE "Hastalar_arama" SET rowid = new."no", "Adi" = trlower(new."Adi"),
        "Soyadi" = trlower(new."Soyadi"), "TCNo" = trlower(new."TCNo"),
        "DosyaNo" = trlower(new."DosyaNo")
    WHERE rowid = old."no";
END
;
CREATE TRIGGER "Hastalar_arama_sil" AFTER DELETE ON "Hastalar" BEGIN
    DELETE FROM "Hastalar_arama" WHERE rowid = old."no";
END
;
CREATE VIRTUAL TABLE "MUAYENE_TAKIP_arama" USING fts5(
    "HASTA_ADI", "HASTA_SOYADI", "HASTA_TC", "PROTOKOL_NO", tokenize = 'trigram case_sensitive 1'
)
;
CREATE TRIGGER "MUAYENE_TAKIP_arama_ekle" AFTER INSERT ON "MUAYENE_TAKIP" BEGIN
    INSERT INTO "MUAYENE_TAKIP_arama" (rowid, "HASTA_ADI", "HASTA_SOYADI", "HASTA_TC",
        "PROTOKOL_NO")
    VALUES (new."MUAYENE_NO", trlower(new."HASTA_ADI"), trlower(new."HASTA_SOYADI"),
            trlower(new."HASTA_TC"), trlower(new."PROTOKOL_NO"));
END
;
CREATE TRIGGER "MUAYENE_TAKIP_arama_guncelle" AFTER UPDATE OF "MUAYENE_NO", "HASTA_ADI",
    "HASTA_SOYADI", "HASTA_TC", "PROTOKOL_NO"
ON "MUAYENE_TAKIP" WHEN old."MUAYENE_NO" IS NOT new."MUAYENE_NO"
    OR old."HASTA_ADI" IS NOT new."HASTA_ADI" OR old."HASTA_SOYADI" IS NOT new."HASTA_SOYADI"
    OR old."HASTA_TC" IS NOT new."HASTA_TC" OR old."PROTOKOL_NO" IS NOT new."PROTOKOL_NO" BEGIN
    UPDATE "MUAYENE_TAKIP_arama" SET rowid = new."MUAYENE_NO",
        "HASTA_ADI" = trlower(new."HASTA_ADI"), "HASTA_SOYADI" = trlower(new."HASTA_SOYADI"),
        "HASTA_TC" = trlower(new."HASTA_TC"), "PROTOKOL_NO" = trlower(new."PROTOKOL_NO")
    WHERE rowid = old."MUAYENE_NO";
END
;
CREATE TRIGGER "MUAYENE_TAKIP_arama_sil" AFTER DELETE ON "MUAYENE_TAKIP" BEGIN
    DELETE FROM "MUAYENE_TAKIP_arama" WHERE rowid = old."MUAYENE_NO";
END
