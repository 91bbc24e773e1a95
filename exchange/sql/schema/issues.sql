-- Issues, individual titles and the depository's register of operations.

create table tmv_emisores (tmv_codemi numeric primary key, tmv_nomemi text, tmv_estado text);
create table tmv_tpo_period (tmv_codtpe text primary key, tmv_destpe text);

create table ttr_emisiones (
    ttr_codtit text,
    ttr_cserie text,
    ttr_valorx text generated always as (ttr_codtit || ttr_cserie) stored primary key,
    ttr_estado text default 'A',
    ttr_codemi numeric,
    ttr_tiptit text default 'P', -- PC public, P private
    ttr_tipren text default 'F',
    ttr_codcat text,
    ttr_especi text default '2',
    ttr_coloca text default 'L',
    ttr_f_emis timestamp(0),
    ttr_f_vent timestamp(0), -- null on fixed income: dealt in as individual titles
    ttr_tipano numeric default 2,
    ttr_tiptas text default 'F',
    ttr_tasvig numeric,
    ttr_period text default '0',
    ttr_peramo numeric default 5,
    ttr_mulkob numeric, -- multiple and minimum: primary and secondary,
    ttr_minkob numeric,
    ttr_mulamo numeric, -- once an amortisation is applied,
    ttr_minamo numeric,
    ttr_mulneg numeric, -- and in repos
    ttr_minneg numeric,
    ttr_prcini numeric,
    ttr_prcfin numeric,
    ttr_prcref numeric,
    ttr_modneg text default 'N', -- the primary placement
    ttr_colcas text,
    ttr_f_colo timestamp(0),
    ttr_precio numeric,
    ttr_dispob numeric,
    ttr_no_tit numeric
);
create index on ttr_emisiones ((ttr_codtit || ttr_cserie));

create table ttr_emision_blq (
    ttr_valorx text not null,
    ttr_codtit text,
    ttr_cserie text
);

create table ttr_amortiza (ttr_codtit text, ttr_cserie text, ttr_fecpam timestamp(0), ttr_peramo numeric default 1);

create function practice.next_amortisation(code text, series text) returns timestamp language sql stable
return (
    select min(ttr_fecpam) from ttr_amortiza
    where ttr_codtit = code and ttr_cserie = series and ttr_fecpam > practice.today());

create view vtr_amortiza as select ttr_codtit, ttr_cserie, ttr_fecpam, ttr_peramo from ttr_amortiza;

create view vtr_tit_esp as
select ttr_codtit, ttr_cserie, ttr_f_vent, ttr_estado, ttr_f_emis, ttr_f_colo, ttr_modneg, ttr_colcas, ttr_coloca,
    ttr_tipren, ttr_codcat, ttr_codemi, ttr_tiptit, ttr_peramo, ttr_tiptas, ttr_no_tit, ttr_dispob, ttr_precio,
    ttr_tipano, ttr_especi
from ttr_emisiones;

create view vtr_precios as select ttr_codtit, ttr_cserie, ttr_prcini, ttr_prcfin from ttr_emisiones;

create view vtr_multiplo2 as
select ttr_codtit, ttr_cserie, ttr_mulkob, ttr_minkob, practice.next_amortisation(ttr_codtit, ttr_cserie) as ttr_fecpam,
    ttr_peramo, ttr_mulamo, ttr_minamo
from ttr_emisiones;

create view vtr_consolinf2 as
select ttr_codtit, ttr_cserie, ttr_mulkob, ttr_minkob, ttr_f_vent, ttr_tasvig, ttr_period,
    practice.next_amortisation(ttr_codtit, ttr_cserie) as ttr_fecpam, ttr_tipren as ttr_rentax, ttr_prcref, ttr_precio,
    ttr_tiptas
from ttr_emisiones;

create view vtr_consolinfo as
select ttr_codtit, ttr_cserie, ttr_mulneg, ttr_minneg, ttr_f_vent, ttr_tasvig, ttr_period,
    practice.next_amortisation(ttr_codtit, ttr_cserie) as ttr_fecpam, ttr_tipren as ttr_rentax
from ttr_emisiones;

create table tmv_tit_ind (
    tmv_numtit numeric primary key,
    tmv_codtit text,
    tmv_cserie text,
    tmv_tasvig numeric,
    tmv_plazox numeric,
    tmv_fecemi timestamp(0),
    tmv_fecven timestamp(0),
    tmv_period text,
    tmv_valnom numeric,
    tmv_ctacli text,
    tmv_ctacod numeric,
    tmv_ctatcu text,
    tmv_ctaman text default 'N',
    tmv_ctamen text default 'N'
);

create table tmv_boleta (
    tmv_numope numeric primary key,
    tmv_codtit text,
    tmv_cserie text,
    tmv_fecrec timestamp(0),
    tmv_fecven timestamp(0),
    tmv_codmer text,
    tmv_fortra text default 'E',
    tmv_estado text,
    tmv_codccc text,
    tmv_valnom numeric,
    tmv_prerec numeric,
    tmv_fecope timestamp(0)
);

create table tco_boleta (
    tco_numcon numeric primary key references tmv_boleta on delete cascade,
    tco_fortra text default 'E',
    tco_codclc text, -- the buyer's sector
    tco_ctaclc text,
    tco_ctacoc numeric,
    tco_ctatcc text
);

create table tco_boleta_cli (
    tco_numcon numeric primary key references tmv_boleta on delete cascade,
    tco_fortra text default 'E',
    tco_codclc text -- the buyer's client code
);

-- Repo positions that changed hands in the secondary market.
create table tmv_msreportos (
    tmv_numopr numeric,
    tmv_numope numeric references tmv_boleta on delete cascade,
    tmv_estado text, -- V in force, T passed on
    tmv_fortra text default 'E',
    tmv_codtit text,
    tmv_cserie text,
    tmv_codccc text,
    tmv_codclc text,
    tmv_ctaclc text,
    tmv_ctacoc numeric,
    tmv_ctatcc text,
    tmv_fecope timestamp(0)
);

create view vuvide.tmv_tit_ind as table kob.tmv_tit_ind;
create view vuvide.tmv_boleta as table kob.tmv_boleta;
