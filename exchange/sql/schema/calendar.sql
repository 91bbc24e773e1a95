-- Business days, market sessions and parameters.

create table tmv_d_feriados (tmv_fecdia numeric, tmv_fecmes numeric, tmv_fecano numeric);
create index on tmv_d_feriados (tmv_fecano, tmv_fecmes);

create function practice.today() returns timestamp language sql stable return trunc(sysdate());

create function practice.is_business_day(d timestamp) returns boolean language sql stable
return extract(isodow from d) < 6 and not exists (
    select from tmv_d_feriados
    where (tmv_fecano, tmv_fecmes, tmv_fecdia) = (extract(year from d), extract(month from d), extract(day from d)));

-- So many business days after a date, or before it when negative.
create function practice.business_day(d timestamp, days numeric) returns timestamp language plpgsql stable strict as $$
begin
    for counted in 1 .. abs(days) loop
        loop
            d := d + sign(days);
            exit when practice.is_business_day(d);
        end loop;
    end loop;
    return d;
end $$;

create function ftr_dias_real(since text, days numeric) returns numeric language sql stable
return practice.business_day(to_date(since, 'dd/mm/yyyy'), days) - to_date(since, 'dd/mm/yyyy');

-- The settlement term between a negotiation date and an issue date.
create function ftr_calculos_f(since text, until text) returns numeric language sql stable strict
return (
    select count(*)
    from generate_series(to_date(since, 'dd/mm/yyyy') + 1, to_date(until, 'dd/mm/yyyy'), interval '1 day') d
    where practice.is_business_day(d));

-- The last day on which an order of this term still settles before the maturity.
create function ftr_calculos_v(maturity text, term numeric) returns timestamp language sql stable
return practice.business_day(to_date(maturity, 'dd/mm/yyyy'), -(term + 1));

-- Basis 1 counts months of thirty days, any other the calendar.
create function dif_fecha(since timestamp, until timestamp, unused numeric, basis numeric) returns numeric
language sql immutable
return case basis
    when 1 then 360 * (extract(year from until) - extract(year from since))
        + 30 * (extract(month from until) - extract(month from since))
        + least(extract(day from until), 30) - least(extract(day from since), 30)
    else trunc(until) - trunc(since)
end;

create table ttr_parametros (
    ttr_parmer text,
    ttr_tippar text,
    ttr_parca1 text,
    ttr_parnu1 numeric,
    ttr_parnu2 numeric
);

create view vtr_parametros as select ttr_tippar, ttr_parmer, ttr_parca1, ttr_parnu1, ttr_parnu2 from ttr_parametros;

create function ftr_valida_ht() returns numeric language sql stable
return (exists (select from ttr_parametros where ttr_tippar = 'HT' and ttr_parca1 = 'S'))::integer;

create table ttr_sesiones (
    ttr_parmer text, -- P, S or R
    ttr_estado text,
    ttr_numses numeric,
    ttr_parase numeric,
    ttr_horini timestamp(0),
    ttr_tietra numeric,     -- minutes run up to ttr_reanud
    ttr_tiedet numeric,
    ttr_reanud timestamp(0) -- since when it has been running; null while it stands
);

create view vtr_sesiones as
select ttr_parmer, ttr_estado, ttr_numses, ttr_parase, ttr_horini,
    ttr_tietra + coalesce(floor(round((sysdate() - ttr_reanud) * 86400) / 60), 0) as ttr_tietra, ttr_tiedet
from ttr_sesiones;

-- The session that a market code belongs to, which is also the letter that the grids show.
create function practice.session_of(market text) returns text language sql immutable
return case when market in ('p', '1') then 'P' when market in ('s', '2') then 'S' when market in ('r', 'R') then 'R' end;

create function practice.is_open(market text) returns boolean language sql stable
return exists (
    select from ttr_sesiones
    where ttr_parmer = practice.session_of(market) and ttr_estado = 'A'
        and (ttr_parmer <> 'R' or (market = 'r') = (coalesce(ttr_numses, 1) = 1)));
