-- Houses, users, their clients, and what a desk reads at start-up.

create table tmv_casas (
    tmv_codcas text primary key,
    tmv_nomcor text,
    tmv_nomcas text,
    tmv_tipope text, -- L local, R remote
    tmv_ctacli text,
    tmv_ctacod numeric,
    tmv_ctatcu text,
    tmv_parkob text, -- S: its users act for the whole house
    tmv_codtin text, -- C: a brokerage house
    tmv_estado text
);

create table seg_grupo (seg_codgrp text primary key, seg_nomgrp text);
create table ttr_grupo_rol (ttr_codgrp text primary key, ttr_modulo text, ttr_acceso text);

create table seg_usuario (
    seg_codusu text primary key,
    seg_nomusu text,
    seg_codcas text,
    seg_codacb text,
    seg_codgrp text,
    seg_fecreg timestamp(0),
    seg_feccam timestamp(0),
    seg_vigclv numeric,
    seg_camclv text,
    seg_estado text
);
create table seg_histoclave (seg_codusu text, seg_feccam timestamp(0));
create table seg_clavedbu (seg_fecdbu timestamp(0));

-- A password is twenty numbers: each character's code plus the scrambling number, 0 for a blank.
do $$
declare
    store text;
begin
    foreach store in array array['seg_usuario', 'seg_histoclave', 'seg_clavedbu'] loop
        execute format('alter table %I %s', store,
            (select string_agg(format('add seg_clv%s numeric default 0', to_char(n, 'fm000')), ', ' order by n)
             from generate_series(1, 20) n));
    end loop;
end $$;

create table practice.scrambling as select current_setting('kob.scramble_offset')::numeric as fixed_offset;
create table practice.blocked_users (code text primary key);
-- The desks signed in to the dealing server, by the address at which each hears its datagrams. The market is "O" or
-- "R", or null between markets.
create table practice.desks (address inet primary key, user_code text not null, market text);
create table practice.first_passwords (code text primary key, password text, note text, place serial);

-- The assignments of an update that stores this password.
create function practice.scrambled(password text, dated timestamp) returns text language sql stable
return (
    select string_agg(format('seg_clv%s = %s', to_char(n, 'fm000'),
        case code when 32 then 0 else code + to_number(to_char(dated, 'ddmmyyyy')) + fixed_offset end), ', ')
    from practice.scrambling, generate_series(1, 20) n, get_byte(convert_to(rpad(password, 20), 'WIN1252'), n - 1) code
);

create function practice.set_password(who text, password text) returns void language plpgsql as $$
begin
    execute format('update seg_usuario set %s where seg_codusu = $1',
        practice.scrambled(password, (select seg_fecreg from seg_usuario where seg_codusu = who))) using who;
end $$;

create table ttr_habil_tiex (
    ttr_codcas text,
    ttr_codusu text,
    ttr_codacb text,
    ttr_titex1 text,
    ttr_titex2 text,
    ttr_repacc text,
    ttr_negafp text,
    ttr_opegar text,
    primary key (ttr_codcas, ttr_codusu)
);

create view vtr_agentes_cb as
select seg_codacb as tmv_codacb, max(tmv_tipope) as tmv_tipope
from seg_usuario join tmv_casas on tmv_codcas = seg_codcas
group by seg_codacb;

-- The economic sectors.
create table tmv_clientes (tmv_codcli text primary key, tmv_nomcli text, tmv_clidir text);

create table ttr_inform_cli (
    ttr_codcas varchar(3),
    ttr_codcli varchar(6),
    ttr_codclb varchar(3) not null,
    primary key (ttr_codcas, ttr_codcli)
);

create table ttr_cuenta_cli (
    ttr_codcas varchar(3),
    ttr_codcli varchar(6),
    ttr_ctacli varchar(5),
    ttr_ctacod numeric,
    ttr_ctatcu varchar(3),
    ttr_ctadef varchar(1),
    primary key (ttr_codcas, ttr_codcli, ttr_ctacli, ttr_ctacod, ttr_ctatcu),
    foreign key (ttr_codcas, ttr_codcli) references ttr_inform_cli on delete cascade on update cascade
);

create table ttr_comisi_cli (
    ttr_codcas varchar(3),
    ttr_codcli varchar(6),
    ttr_codmer varchar(1), -- p, 1, s, 2, and r for both repo sessions
    ttr_comccc numeric,
    ttr_comccv numeric,
    primary key (ttr_codcas, ttr_codcli, ttr_codmer),
    foreign key (ttr_codcas, ttr_codcli) references ttr_inform_cli on delete cascade on update cascade
);

create view vtr_inform_cli as
select ttr_codcas, ttr_codmer, ttr_codcli, ttr_codclb, ttr_ctacli, ttr_ctacod, ttr_ctatcu, ttr_ctadef, ttr_comccc,
    ttr_comccv
from ttr_inform_cli
join ttr_cuenta_cli using (ttr_codcas, ttr_codcli)
join ttr_comisi_cli using (ttr_codcas, ttr_codcli);

create table ttr_version (ttr_versio text, ttr_aplica text, ttr_estado text);

create table ttr_ip_server (
    ttr_numeip text,
    ttr_puerto numeric,
    ttr_tiempo numeric,
    ttr_port_0 numeric,
    ttr_port_1 numeric,
    ttr_port_2 numeric
);

create table ttr_para_color (ttr_parmer text, ttr_tippar text, ttr_vb_rgb text);

create table ttr_log_cliente (
    ttr_tiplog varchar(1),
    ttr_feclog timestamp,
    ttr_orilog varchar(100),
    ttr_idsuce numeric,
    ttr_modulo varchar(1),
    ttr_acceso varchar(1),
    ttr_suceso varchar(550),
    ttr_codusu text,
    ttr_numipe text,
    ttr_codcas text,
    ttr_tipmer varchar(1),
    ttr_numses numeric,
    ttr_f_tran timestamp,
    id bigserial primary key -- the order of arrival, which a frozen clock does not give
);
-- A desk asks for the rows of one user at one time before it forwards a row that may have arrived already.
create index on ttr_log_cliente (ttr_codusu, ttr_feclog);

-- All that the bootstrap account may do.
grant usage on schema kob, oracle to login;
grant select on seg_clavedbu, dual to login;
