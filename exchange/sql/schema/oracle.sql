-- What the terminal's Oracle statements need and PostgreSQL lacks. The search path names pg_catalog last, so the
-- functions and operators here take the place of the built-in ones of the same signature.

create schema kob;      -- what the terminal sees
create schema vuvide;   -- the depository's names for some of the same tables
create schema oracle;
create schema practice; -- the dealing server's own

create view oracle.dual as select 'X'::text as dummy;

-- One row. The clock stands at frozen_at, or runs at a distance from the machine's.
create table practice.clock (frozen_at timestamp, shift interval not null, stocked_on timestamp(0));
insert into practice.clock (shift) values ('0');

create function oracle.systimestamp() returns timestamp language sql stable
return (select coalesce(frozen_at, statement_timestamp()::timestamp + shift) from practice.clock);

create function oracle.sysdate() returns timestamp language sql stable
return date_trunc('second', systimestamp());

create function oracle.trunc(timestamp) returns timestamp language sql immutable
return date_trunc('day', $1);

-- Dates count in days.

create function oracle.add_days(timestamp, numeric) returns timestamp language sql immutable
return $1 + make_interval(secs => round($2 * 86400));

create function oracle.subtract_days(timestamp, numeric) returns timestamp language sql immutable
return add_days($1, -$2);

create function oracle.days_between(timestamp, timestamp) returns numeric language sql immutable
return trim_scale((extract(epoch from $1) - extract(epoch from $2)) / 86400);

create operator oracle.+ (leftarg = timestamp, rightarg = numeric, function = add_days);
create operator oracle.- (leftarg = timestamp, rightarg = numeric, function = subtract_days);
create operator oracle.- (leftarg = timestamp, rightarg = timestamp, function = days_between);

-- Conversions.

create function oracle.to_number(text) returns numeric language sql immutable return nullif($1, '')::numeric;
create function oracle.to_number(numeric) returns numeric language sql immutable return $1;

create function oracle.to_char(text) returns text language sql immutable return $1;
create function oracle.to_char(numeric) returns text language sql immutable
return regexp_replace(trim_scale($1)::text, '^(-?)0\.', '\1.');
create function oracle.to_char(timestamp) returns text language sql stable return to_char($1, 'dd/mm/yyyy');

-- In UTC no time of day is skipped by a change to summer time.
create function oracle.to_date(text, text) returns timestamp language sql stable set timezone = 'UTC'
return to_timestamp(nullif($1, ''), $2)::timestamp;
create function oracle.to_timestamp(text, text) returns timestamp language sql stable set timezone = 'UTC'
return pg_catalog.to_timestamp(nullif($1, ''), $2)::timestamp;
create function oracle.to_date(timestamp, text) returns timestamp language sql stable
return oracle.to_date(to_char($1, $2), $2);

-- As in a Windows-1252 database: the code is taken modulo 256.
create function oracle.chr(numeric) returns text language plpgsql immutable strict as $$
declare
    code constant integer := mod(mod($1, 256) + 256, 256);
begin
    return case
        when code = 0 then null
        when code in (129, 141, 143, 144, 157) then pg_catalog.chr(code)
        else convert_from(set_byte('\x00', 0, code), 'WIN1252')
    end;
end $$;

-- The empty text is null, and joining texts skips nulls.

create function oracle.rtrim(text) returns text language sql immutable return nullif(pg_catalog.rtrim($1), '');

create function oracle.joined(text, text) returns text language sql immutable
return nullif(textcat(coalesce($1, ''), coalesce($2, '')), '');
create function oracle.joined(text, numeric) returns text language sql immutable return joined($1, to_char($2));
create function oracle.joined(numeric, text) returns text language sql immutable return joined(to_char($1), $2);

create operator oracle.|| (leftarg = text, rightarg = text, function = joined);
create operator oracle.|| (leftarg = text, rightarg = numeric, function = joined);
create operator oracle.|| (leftarg = numeric, rightarg = text, function = joined);

-- A text compared with a number or with a row identity is converted.

create function oracle.equal(text, numeric) returns boolean language sql immutable return to_number($1) = $2;
create function oracle.equal(numeric, text) returns boolean language sql immutable return $1 = to_number($2);
create function oracle.equal(tid, text) returns boolean language sql stable return $1 = $2::tid;

create operator oracle.= (leftarg = text, rightarg = numeric, function = equal);
create operator oracle.= (leftarg = numeric, rightarg = text, function = equal);
create operator oracle.= (leftarg = tid, rightarg = text, function = equal);
