-- The PostgreSQL clinic database's own part of the schema, created after schema.sql (and after
-- the collation turkce, which schema.sql's indexes already use).
-- Statements are separated by a line holding a single ';'.

-- trlower(value): lower-cased by Turkish rules (a number becomes its text, NULL stays NULL).
CREATE FUNCTION trlower(value text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN lower(value COLLATE turkce)
;
CREATE FUNCTION trlower(value bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE RETURN value::text
;
-- trcontains(value, part): true when part occurs in value, letter case aside by Turkish rules
-- (numbers are matched through their decimal text), else false (also for a NULL value). The
-- SQLite function gives 1 and 0, which SQL there reads as true and false.
CREATE FUNCTION trcontains(value text, part text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN coalesce(strpos(trlower(value), trlower(part)) > 0, false)
;
CREATE FUNCTION trcontains(value bigint, part text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN coalesce(strpos(value::text, trlower(part)) > 0, false)
;
-- One examination record per visit: a second record under a protocol number that already has
-- one is refused, whoever writes it (a number left empty is not a visit's). Writing
-- transactions take the clinic's write lock first, so two cannot both pass the check.
CREATE FUNCTION muayene_tek_kayit() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW."PROTOKOL_NO" <> ''
       AND (TG_OP = 'INSERT' OR NEW."PROTOKOL_NO" IS DISTINCT FROM OLD."PROTOKOL_NO")
       AND EXISTS (SELECT 1 FROM "MUAYENE_TAKIP" WHERE "PROTOKOL_NO" = NEW."PROTOKOL_NO") THEN
        RAISE EXCEPTION 'Bu protokol numarasıyla kayıtlı bir muayene zaten var.';
    END IF;
    RETURN NEW;
END
$$
;
CREATE TRIGGER "MUAYENE_TAKIP_tek_kayit" BEFORE INSERT OR UPDATE OF "PROTOKOL_NO"
ON "MUAYENE_TAKIP" FOR EACH ROW EXECUTE FUNCTION muayene_tek_kayit()
;
-- The search index of the patient and examination lists: the columns their search boxes look
-- into, lower-cased by Turkish rules, in trigram indexes, so that a few letters of a name or
-- digits of a number find their rows without reading every row.
CREATE EXTENSION IF NOT EXISTS pg_trgm
;
CREATE INDEX "ix_Hastalar_arama_Adi" ON "Hastalar" USING gin (trlower("Adi") gin_trgm_ops)
;
CREATE INDEX "ix_Hastalar_arama_Soyadi" ON "Hastalar" USING gin (trlower("Soyadi") gin_trgm_ops)
;
CREATE INDEX "ix_Hastalar_arama_TCNo" ON "Hastalar" USING gin (trlower("TCNo") gin_trgm_ops)
;
CREATE INDEX "ix_Hastalar_arama_DosyaNo" ON "Hastalar" USING gin (trlower("DosyaNo") gin_trgm_ops)
;
CREATE INDEX "ix_MUAYENE_TAKIP_arama_HASTA_ADI" ON "MUAYENE_TAKIP"
USING gin (trlower("HASTA_ADI") gin_trgm_ops)
;
CREATE INDEX "ix_MUAYENE_TAKIP_arama_HASTA_SOYADI" ON "MUAYENE_TAKIP"
USING gin (trlower("HASTA_SOYADI") gin_trgm_ops)
;
CREATE INDEX "ix_MUAYENE_TAKIP_arama_HASTA_TC" ON "MUAYENE_TAKIP"
USING gin (trlower("HASTA_TC") gin_trgm_ops)
;
CREATE INDEX "ix_MUAYENE_TAKIP_arama_PROTOKOL_NO" ON "MUAYENE_TAKIP"
USING gin (trlower("PROTOKOL_NO") gin_trgm_ops)
;
