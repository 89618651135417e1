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
-- trcontains(value, part): 1 when part occurs in value, letter case aside by Turkish rules
-- (numbers are matched through their decimal text), else 0.
CREATE FUNCTION trcontains(value text, part text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN CASE WHEN strpos(trlower(value), trlower(part)) > 0 THEN 1 ELSE 0 END
;
CREATE FUNCTION trcontains(value bigint, part text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN CASE WHEN strpos(value::text, trlower(part)) > 0 THEN 1 ELSE 0 END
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
