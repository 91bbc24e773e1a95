-- Orders, previous offers, and the lists that show them one by one.

create sequence practice.order_numbers;

create table ttr_ordenes (
    ttr_numord numeric primary key default nextval('practice.order_numbers'),
    ttr_fecord timestamp(0) default practice.today(),
    ttr_estado text default 'P', -- P pending, O dealt, B deleted, R rejected, V expired
    ttr_codmer text,
    ttr_modneg text default 'N',
    ttr_tipord text,
    ttr_valorx text,
    ttr_plaord numeric,
    ttr_plaliq numeric,
    ttr_precio numeric, -- the yield of a repo
    ttr_valnom numeric, -- as entered
    ttr_valnop numeric, -- still pending
    ttr_fecven timestamp(0),
    ttr_codmie text,
    ttr_codacb text,
    ttr_codccm text,
    ttr_codclc text, -- the client
    ttr_codclb text, -- its sector
    ttr_ctacli text,
    ttr_ctacod numeric,
    ttr_ctatcu text,
    ttr_comccb numeric,
    ttr_codccp text,
    ttr_tn_ord numeric default 0,
    ttr_op_esp numeric default 0,
    ttr_op_int numeric default 0,
    ttr_numref numeric,
    ttr_conamo numeric default 0,
    ttr_t_indv numeric default 0,
    ttr_no_mul numeric default 0,
    ttr_titref numeric,
    ttr_siesrs text default 'N', -- S: the reference title is a repo operation
    ttr_f_vent timestamp(0),     -- these three describe an individual title
    ttr_tasvig numeric,
    ttr_period text
);
create index on ttr_ordenes (ttr_valorx, ttr_precio) where ttr_estado = 'P';
create index on ttr_ordenes (ttr_titref) where ttr_titref is not null;

create function practice.in_shares(market text) returns boolean language sql immutable return market in ('1', '2');

-- Every order with what its issue adds to it. All the views of orders come from this one.
create view practice.orders as
select o.ttr_numord, ttr_fecord, o.ttr_estado, ttr_codmer, o.ttr_modneg, ttr_tipord, ttr_valorx, ttr_plaord, ttr_plaliq,
    o.ttr_precio, ttr_valnom, ttr_valnop, ttr_fecven, ttr_codmie, ttr_codacb, ttr_codccm, ttr_codclc, ttr_codclb,
    ttr_ctacli, ttr_ctacod, ttr_ctatcu, ttr_comccb, ttr_codccp, ttr_tn_ord, ttr_op_esp, ttr_op_int, ttr_numref,
    ttr_conamo, ttr_t_indv, ttr_no_mul, ttr_titref, ttr_siesrs, ttr_codtit, ttr_cserie, ttr_codemi, ttr_tiptas,
    ttr_prcref, e.ttr_precio as ttr_prcbas, ttr_tiptit as ttr_codsec, ttr_tipren as ttr_rentax,
    practice.session_of(ttr_codmer) as ttr_merkob,
    coalesce(o.ttr_f_vent, e.ttr_f_vent) as ttr_f_vent,
    coalesce(o.ttr_tasvig, e.ttr_tasvig) as ttr_tasvig,
    coalesce(o.ttr_period, e.ttr_period) as ttr_period,
    case when ttr_codmer in ('r', 'R') then ttr_mulneg when ttr_conamo = 1 then ttr_mulamo else ttr_mulkob end
        as ttr_mulneg,
    case when ttr_codmer in ('r', 'R') then ttr_minneg when ttr_conamo = 1 then ttr_minamo else ttr_minkob end
        as ttr_minneg,
    case when practice.in_shares(ttr_codmer) then ttr_valnop end as ttr_valnox,
    case when practice.in_shares(ttr_codmer) then ttr_valnop * o.ttr_precio else ttr_valnop end as ttr_valnoy,
    case ttr_codclb when '01' then 1.0 else 0.0 end::numeric(1) as ttr_ctapro
from ttr_ordenes o left join ttr_emisiones e using (ttr_valorx);

create view vtr_orden_ao as
select ttr_codmer, ttr_plaord, ttr_valorx, ttr_numord, ttr_fecord, ttr_codsec, ttr_codmie, ttr_tipord, ttr_codclb,
    ttr_ctacli, ttr_ctacod, ttr_ctatcu, ttr_comccb, ttr_codclc, ttr_fecven, ttr_codtit, ttr_cserie, ttr_valnop,
    ttr_valnom as ttr_valnod, ttr_codccm, ttr_codacb, ttr_t_indv, ttr_titref, ttr_tasvig, ttr_period, ttr_f_vent,
    ttr_minneg, ttr_mulneg, ttr_ctapro, ttr_estado, ttr_modneg, ttr_merkob, ttr_valnoy, ttr_valnox, ttr_precio,
    ttr_codccp, ttr_conamo, ttr_no_mul, ttr_op_esp, ttr_tn_ord, ttr_op_int, ttr_numref, ttr_siesrs, ttr_codemi,
    0::numeric as ttr_bander, ttr_tiptas
from practice.orders
where ttr_merkob <> 'R' and ttr_estado in ('P', 'R');

create view vtr_orden_ar as
select ttr_codmer, ttr_plaord, ttr_valorx, ttr_numord, ttr_fecord, ttr_codsec, ttr_codmie, ttr_tipord, ttr_codclb,
    ttr_ctacli, ttr_ctacod, ttr_ctatcu, ttr_comccb, ttr_codclc, ttr_fecven, ttr_codtit, ttr_cserie, ttr_valnop,
    ttr_valnom as ttr_valnod, ttr_codccm, ttr_codacb, ttr_t_indv, ttr_titref, ttr_tasvig, ttr_period, ttr_f_vent,
    ttr_minneg, ttr_mulneg, ttr_ctapro, ttr_estado, ttr_modneg, ttr_precio as ttr_rendim, ttr_plaliq, ttr_codemi,
    0::numeric as ttr_bander, ttr_valnop as ttr_valnom, ttr_rentax
from practice.orders
where ttr_merkob = 'R' and ttr_estado = 'P';

create view vtr_detalle_mo as
select ttr_numord, ttr_fecord, ttr_tipord, ttr_plaord, ttr_valorx, ttr_minneg, ttr_mulneg, ttr_t_indv, ttr_f_vent,
    ttr_tasvig, ttr_period, practice.next_amortisation(ttr_codtit, ttr_cserie) as ttr_fecpam, ttr_rentax, ttr_codmer,
    ttr_modneg, ttr_precio, ttr_tn_ord, ttr_tiptas, ttr_prcref, ttr_prcbas, ttr_conamo
from practice.orders
where ttr_merkob <> 'R' and ttr_estado in ('P', 'R');

create view vtr_detalle_mr as
select ttr_numord, ttr_fecord, ttr_tipord, ttr_plaord, ttr_valorx, ttr_minneg, ttr_mulneg, ttr_t_indv, ttr_f_vent,
    ttr_tasvig, ttr_period, practice.next_amortisation(ttr_codtit, ttr_cserie) as ttr_fecpam, ttr_rentax, ttr_codmer,
    ttr_precio as ttr_rendim
from practice.orders
where ttr_merkob = 'R' and ttr_estado = 'P';

create function ftr_cuenta_primario(issue text) returns numeric language sql stable
return (
    select count(*) from ttr_ordenes
    where ttr_estado = 'P' and ttr_valorx = issue and ttr_codmer in ('p', '1') and ttr_tipord = 'V');

create function ftr_precio_primario(issue text) returns numeric language sql stable
return (
    select coalesce(min(ttr_precio), 0) from ttr_ordenes
    where ttr_estado = 'P' and ttr_valorx = issue and ttr_codmer in ('p', '1') and ttr_tipord = 'V');

-- Repo offers recorded in advance. The desks write them; the server only takes them out when they are transferred.
create table ttr_ordenes_p (
    ttr_numord numeric,
    ttr_fecord timestamp(0),
    ttr_estado text, -- P pending, B deleted, T transferred
    ttr_bander numeric default 0,
    ttr_bande2 numeric default 0,
    ttr_tipblo text,
    ttr_codmib text,
    ttr_tiptra text,
    ttr_plaord numeric,
    ttr_plaliq numeric,
    ttr_codmer text,
    ttr_modneg text,
    ttr_tipord text,
    ttr_valorx text,
    ttr_codtit text,
    ttr_cserie text,
    ttr_codsec text,
    ttr_codemi numeric,
    ttr_rentax text,
    ttr_valnom numeric,
    ttr_rendim numeric,
    ttr_fecven timestamp(0),
    ttr_codmie text,
    ttr_codacb text,
    ttr_codcas text,
    ttr_codclc text,
    ttr_codclb text,
    ttr_ctacli text,
    ttr_ctacod numeric,
    ttr_ctatcu text,
    ttr_comccb numeric,
    ttr_c_dclc text,
    ttr_c_dclb text,
    ttr_c_acli text,
    ttr_c_acod numeric,
    ttr_c_atcu text,
    ttr_c_mccb numeric,
    ttr_t_indv numeric,
    ttr_titref numeric,
    ttr_f_vent timestamp(0),
    ttr_tasvig numeric,
    ttr_period text,
    ttr_ctapro numeric,
    ttr_f_crea timestamp,
    ttr_f_proc timestamp,
    ttr_minneg numeric,
    ttr_mulneg numeric,
    ttr_numorp numeric generated always as (ttr_numord) stored,
    primary key (ttr_fecord, ttr_numord)
);

create view vtr_orden_p_ar as
select ttr_numord, ttr_fecord, p.ttr_estado, ttr_bander, ttr_bande2, ttr_tipblo, ttr_codmib, ttr_tiptra, ttr_plaord,
    ttr_plaliq, ttr_codmer, p.ttr_modneg, ttr_tipord, ttr_valorx, p.ttr_codtit, p.ttr_cserie, ttr_codsec, p.ttr_codemi,
    ttr_rentax, ttr_valnom, ttr_valnom as ttr_valnop, ttr_valnom as ttr_valnod, ttr_rendim, ttr_fecven, ttr_codmie,
    ttr_codacb, ttr_codcas, ttr_codcas as ttr_codccm, ttr_codclc, ttr_codclb, ttr_ctacli, ttr_ctacod, ttr_ctatcu,
    ttr_comccb, ttr_c_dclc, ttr_c_dclb, ttr_c_acli, ttr_c_acod, ttr_c_atcu, ttr_c_mccb, ttr_t_indv, ttr_titref,
    p.ttr_f_vent, p.ttr_tasvig, p.ttr_period, ttr_ctapro, ttr_f_crea, ttr_f_proc,
    coalesce(p.ttr_minneg, e.ttr_minneg) as ttr_minneg, coalesce(p.ttr_mulneg, e.ttr_mulneg) as ttr_mulneg, ttr_numorp
from ttr_ordenes_p p left join ttr_emisiones e using (ttr_valorx);

create function ftr_max_numorp(dated text) returns numeric language sql stable
return (select coalesce(max(ttr_numord), 0) from ttr_ordenes_p where ttr_fecord = to_date(dated, 'dd/mm/yyyy'));
