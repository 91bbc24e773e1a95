-- Operations, and the auctions that some of them pass through before they close.

create sequence practice.operation_numbers start 1001;
create sequence practice.auction_numbers;

-- The market, issue and term of an operation are those of its two orders.
create table ttr_operaciones (
    ttr_numope numeric primary key default nextval('practice.operation_numbers'),
    ttr_fecope timestamp(0) default practice.today(),
    ttr_estado text default 'C', -- C closed, S held for auction
    ttr_numorc numeric references ttr_ordenes on delete cascade,
    ttr_numorv numeric references ttr_ordenes on delete cascade,
    ttr_valnom numeric,
    ttr_precio numeric,
    ttr_codccc text, -- houses and agents in the end: not the orders' when a side was lost in the auction
    ttr_codacc text,
    ttr_codccv text,
    ttr_codacv text
);
create index on ttr_operaciones (ttr_fecope);
create index on ttr_operaciones (ttr_numorc);
create index on ttr_operaciones (ttr_numorv);

create view practice.operations as
select x.*, v.ttr_codmer, v.ttr_merkob, v.ttr_modneg, v.ttr_valorx, v.ttr_codtit, v.ttr_cserie, v.ttr_plaord,
    v.ttr_plaliq, v.ttr_tasvig, v.ttr_period, v.ttr_f_vent, v.ttr_minneg, v.ttr_mulneg, v.ttr_t_indv, v.ttr_no_mul,
    v.ttr_conamo, case v.ttr_siesrs when 'S' then v.ttr_titref end as ttr_titref,
    c.ttr_fecord as ttr_fecorc, v.ttr_fecord as ttr_fecorv,
    c.ttr_codccm as ttr_subccc, c.ttr_codacb as ttr_subacc, v.ttr_codccm as ttr_subccv, v.ttr_codacb as ttr_subacv,
    case when x.ttr_codccc = c.ttr_codccm then c.ttr_codclc end as ttr_codtcc,
    case when x.ttr_codccv = v.ttr_codccm then v.ttr_codclc end as ttr_codtcv,
    greatest(c.ttr_ctapro, v.ttr_ctapro) as ttr_ctapro,
    case when c.ttr_tn_ord + v.ttr_tn_ord = 2 then '*' when c.ttr_tn_ord = 1 then 'C' when v.ttr_tn_ord = 1 then 'V' end
        as ttr_tn_sub,
    case when practice.in_shares(v.ttr_codmer) then x.ttr_valnom end as ttr_valnox,
    case when practice.in_shares(v.ttr_codmer) then x.ttr_valnom * x.ttr_precio else x.ttr_valnom end as ttr_valnoy
from ttr_operaciones x
join practice.orders c on c.ttr_numord = x.ttr_numorc
join practice.orders v on v.ttr_numord = x.ttr_numorv;

create view vtr_cerradas as
select ttr_numope as ttr_numopc, ttr_fecope as ttr_fecopc, ttr_merkob, ttr_modneg as ttr_modkob,
    case ttr_merkob when 'R' then ttr_plaliq else ttr_plaord end as ttr_plaope,
    case ttr_merkob when 'R' then ttr_plaord end as ttr_diaope,
    ttr_codmer, ttr_codtit, ttr_cserie, ttr_valnox, ttr_valnoy,
    case ttr_merkob when 'R' then ttr_precio end as ttr_renbto,
    case when ttr_merkob <> 'R' then ttr_precio end as ttr_precio,
    ttr_codtcc, ttr_codtcv, to_number(ttr_codacc) as ttr_codmic, to_number(ttr_codacv) as ttr_codmiv, ttr_codccc,
    ttr_codccv, ttr_subccc, ttr_subccv, to_number(ttr_subacc) as ttr_subacc, to_number(ttr_subacv) as ttr_subacv,
    null::text as ttr_ganper
from practice.operations
where ttr_estado = 'C';

create table ttr_subastas (
    ttr_numsub numeric primary key default nextval('practice.auction_numbers'),
    ttr_fecsub timestamp(0) default practice.today(),
    ttr_numope numeric unique references ttr_operaciones on delete cascade,
    ttr_situac text default 'E', -- E waiting, R open to marks, P in process
    ttr_estado numeric,          -- 1 to 6 while in process
    ttr_bander numeric default 0,
    ttr_bande2 numeric default 0,
    ttr_codccm text, -- who marked it
    ttr_codmim text,
    ttr_codacm text,
    ttr_partir numeric default 0, -- 1: the round is about the part ttr_monpar
    ttr_monpar numeric default 0,
    ttr_monacu numeric default 0, -- given away in earlier rounds
    ttr_numpar numeric default 0,
    ttr_numpuj numeric default 0,
    ttr_phacia numeric,
    ttr_posini numeric, -- the round's first position, and whose it is
    ttr_codcca text,
    ttr_codmia text,
    ttr_posult numeric, -- the leading one
    ttr_codccp text,
    ttr_codmip text
);

create table ttr_particiones (ttr_numsub numeric references ttr_subastas on delete cascade, ttr_codcas text);

create view practice.auctions as
select s.*, ttr_codmer, ttr_merkob, ttr_modneg, ttr_valorx, ttr_codtit, ttr_cserie, ttr_plaord, ttr_plaliq, ttr_valnom,
    ttr_valnom - ttr_monacu as ttr_monnue, ttr_valnox, ttr_valnoy, ttr_precio, ttr_tasvig, ttr_period, ttr_f_vent,
    ttr_minneg, ttr_mulneg, ttr_t_indv, ttr_no_mul, ttr_conamo, ttr_titref, ttr_ctapro, ttr_tn_sub, ttr_numorc,
    ttr_fecorc, ttr_numorv, ttr_fecorv, ttr_codccc, ttr_codacc, ttr_codccv, ttr_codacv, ttr_subccc, ttr_subccv
from ttr_subastas s join practice.operations using (ttr_numope);

create view vtr_orden_subao as
select ttr_numsub, ttr_valorx, ttr_codacc, ttr_codacv, ttr_codccc, ttr_codccv, ttr_tasvig, ttr_period, ttr_f_vent,
    ttr_minneg, ttr_mulneg, ttr_modneg, ttr_ctapro, ttr_codmer, ttr_merkob, ttr_plaord, ttr_tn_sub, ttr_valnox,
    ttr_valnoy, ttr_precio
from practice.auctions
where ttr_situac = 'E' and ttr_merkob <> 'R';

create view vtr_orden_subar as
select ttr_numsub, ttr_valorx, ttr_codacc, ttr_codacv, ttr_codccc, ttr_codccv, ttr_tasvig, ttr_period, ttr_f_vent,
    ttr_minneg, ttr_mulneg, ttr_modneg, ttr_ctapro, ttr_codmer, ttr_plaord, ttr_plaliq, ttr_valnom,
    ttr_precio as ttr_rendim
from practice.auctions
where ttr_situac = 'E' and ttr_merkob = 'R';

create view vtr_subasta_o as
select ttr_numsub, ttr_merkob, ttr_plaord, ttr_tn_sub, ttr_valorx, ttr_valnox, ttr_valnoy, ttr_precio, ttr_codacc,
    ttr_codacv, ttr_codccc, ttr_codccv, ttr_tasvig, ttr_period, ttr_f_vent, ttr_minneg, ttr_mulneg, ttr_codmer,
    ttr_modneg, ttr_codacm, ttr_bander, ttr_bande2, ttr_fecsub, ttr_codtit, ttr_cserie, ttr_numorc, ttr_fecorc,
    ttr_numorv, ttr_fecorv, ttr_t_indv, ttr_conamo, ttr_no_mul, ttr_valnom, ttr_situac as ttr_estado, ttr_ctapro,
    ttr_titref
from practice.auctions
where ttr_situac <> 'E' and ttr_merkob <> 'R';

create view vtr_subasta_r as
select ttr_numsub, ttr_codmer, ttr_plaord, ttr_valorx, ttr_valnom, ttr_precio as ttr_rendim, ttr_codacc, ttr_codacv,
    ttr_codccc, ttr_codccv, ttr_tasvig, ttr_period, ttr_f_vent, ttr_minneg, ttr_mulneg, ttr_modneg, ttr_codacm,
    ttr_bander, ttr_bande2, ttr_fecsub, ttr_codtit, ttr_cserie, ttr_numorc, ttr_fecorc, ttr_numorv, ttr_fecorv,
    ttr_t_indv, ttr_situac as ttr_estado, ttr_ctapro, ttr_plaliq
from practice.auctions
where ttr_situac <> 'E' and ttr_merkob = 'R';

create view vtr_estado_o as
select ttr_numsub, ttr_fecsub, ttr_plaord, ttr_valorx, ttr_valnom, ttr_precio, ttr_codtit, ttr_cserie, ttr_subccc,
    ttr_subccv, ttr_codmer, ttr_modneg, ttr_t_indv, ttr_no_mul, ttr_conamo, ttr_tn_sub, ttr_partir as ttr_partio,
    ttr_monpar, ttr_monacu, ttr_monnue, ttr_posini, ttr_posult, ttr_phacia, ttr_estado, ttr_codccc, ttr_codccv,
    ttr_codcca, ttr_codccp, ttr_codccm, ttr_codmim, ttr_codmia, ttr_codmip, ttr_numpar, ttr_numpuj, ttr_mulneg,
    ttr_minneg, ttr_partir
from practice.auctions
where ttr_situac = 'P' and ttr_merkob <> 'R';

create view vtr_estado_r as
select ttr_numsub, ttr_fecsub, ttr_plaord, ttr_valorx, ttr_valnom, ttr_precio as ttr_rendim, ttr_codtit, ttr_cserie,
    ttr_subccc, ttr_subccv, ttr_codmer, ttr_modneg, ttr_t_indv, ttr_partir as ttr_partio, ttr_monpar, ttr_monacu,
    ttr_monnue, ttr_posini, ttr_posult, ttr_phacia, ttr_estado, ttr_codccc, ttr_codcca, ttr_codccp, ttr_codccv,
    ttr_codccm, ttr_codmim, ttr_codmia, ttr_codmip, ttr_numpar, ttr_numpuj, ttr_mulneg, ttr_minneg, ttr_partir,
    ttr_plaliq
from practice.auctions
where ttr_situac = 'P' and ttr_merkob = 'R';

create function ftr_cuenta_particion(auction numeric, dated text, house text) returns numeric language sql stable
return (
    select count(*) from ttr_particiones join ttr_subastas using (ttr_numsub)
    where ttr_numsub = auction and ttr_fecsub = to_date(dated, 'dd/mm/yyyy') and ttr_codcas = house);

-- Auction numbers are shared by all markets, so one count serves both.
create function ftr_cuenta_particion2(auction numeric, dated text, house text) returns numeric language sql stable
return ftr_cuenta_particion(auction, dated, house);
