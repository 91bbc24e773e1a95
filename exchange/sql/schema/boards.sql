-- The market-state boards. A house sees price levels, the best purchase beside the best sale; the exchange sees one
-- line per order.

create view practice.on_board as
select * from practice.orders where ttr_estado = 'P' and ttr_modneg in ('N', 'n', 'R', 'r');

create view vtr_ordenes_cv as
with offers as (
    -- Primary and auction sales have a line each, and so has each individual title.
    select *, case when ttr_merkob = 'P' or ttr_modneg <> 'N' then ttr_numord end as alone,
        dense_rank() over (
            partition by ttr_valorx, ttr_plaord, ttr_codmer, ttr_modneg, ttr_tn_ord, ttr_t_indv, ttr_titref, ttr_f_vent,
                ttr_tasvig, ttr_period, ttr_tipord
            order by case ttr_tipord when 'V' then ttr_precio else -ttr_precio end) as depth
    from practice.on_board
    where ttr_merkob <> 'R'
)
select ttr_codmer, ttr_plaord, ttr_valorx, ttr_tn_ord, ttr_modneg,
    sum(ttr_valnox) filter (where ttr_tipord = 'C') as ttr_valnoc,
    sum(ttr_valnoy) filter (where ttr_tipord = 'C') as ttr_montoc,
    max(ttr_precio) filter (where ttr_tipord = 'C') as ttr_precic,
    max(ttr_precio) filter (where ttr_tipord = 'V') as ttr_preciv,
    sum(ttr_valnoy) filter (where ttr_tipord = 'V') as ttr_montov,
    sum(ttr_valnox) filter (where ttr_tipord = 'V') as ttr_valnov,
    min(ttr_numord) filter (where ttr_tipord = 'C') as ttr_numorc,
    min(ttr_fecord) filter (where ttr_tipord = 'C') as ttr_fecorc,
    min(ttr_numord) filter (where ttr_tipord = 'V') as ttr_numorv,
    min(ttr_fecord) filter (where ttr_tipord = 'V') as ttr_fecorv,
    ttr_f_vent, ttr_tasvig, ttr_period, max(ttr_merkob) as ttr_merkob, ttr_t_indv, max(ttr_no_mul) as ttr_no_mul,
    max(ttr_ctapro) filter (where ttr_tipord = 'C') as ttr_ctaprc,
    max(ttr_ctapro) filter (where ttr_tipord = 'V') as ttr_ctaprv,
    ttr_titref, max(ttr_rentax) as ttr_rentax, max(ttr_codsec) as ttr_codsec, max(ttr_codemi) as ttr_codemi,
    nullif(count(*) filter (where ttr_tipord = 'C'), 0)::numeric as ttr_canorc,
    nullif(count(*) filter (where ttr_tipord = 'V'), 0)::numeric as ttr_canorv
from offers
group by ttr_valorx, ttr_plaord, ttr_codmer, ttr_modneg, ttr_tn_ord, ttr_t_indv, ttr_titref, ttr_f_vent, ttr_tasvig,
    ttr_period, alone, depth;

create view vtr_orden_adm as
select ttr_codmer, ttr_plaord, ttr_valorx, ttr_tn_ord, ttr_modneg,
    case ttr_tipord when 'C' then ttr_valnox end as ttr_valnoc,
    case ttr_tipord when 'C' then ttr_valnoy end as ttr_montoc,
    case ttr_tipord when 'C' then ttr_precio end as ttr_precic,
    case ttr_tipord when 'V' then ttr_precio end as ttr_preciv,
    case ttr_tipord when 'V' then ttr_valnoy end as ttr_montov,
    case ttr_tipord when 'V' then ttr_valnox end as ttr_valnov,
    case ttr_tipord when 'C' then ttr_numord end as ttr_numorc,
    case ttr_tipord when 'C' then ttr_fecord end as ttr_fecorc,
    case ttr_tipord when 'V' then ttr_numord end as ttr_numorv,
    case ttr_tipord when 'V' then ttr_fecord end as ttr_fecorv,
    ttr_f_vent, ttr_tasvig, ttr_period, ttr_merkob, ttr_t_indv, ttr_no_mul,
    case ttr_tipord when 'C' then ttr_ctapro end as ttr_ctaprc,
    case ttr_tipord when 'V' then ttr_ctapro end as ttr_ctaprv,
    ttr_titref, ttr_rentax, ttr_codsec, ttr_codemi,
    case ttr_tipord when 'C' then ttr_codacb end as ttr_codacc,
    case ttr_tipord when 'V' then ttr_codacb end as ttr_codacv
from practice.on_board
where ttr_merkob <> 'R';

-- In a repo the seller pays the yield, so the best sale is the highest and the best purchase the lowest.
create view vtr_orden_covt as
with offers as (
    select *, dense_rank() over (
        partition by ttr_valorx, ttr_plaord, ttr_plaliq, ttr_codmer, ttr_tipord
        order by case ttr_tipord when 'C' then ttr_precio else -ttr_precio end) as depth
    from practice.on_board
    where ttr_merkob = 'R'
)
select ttr_codmer, max(ttr_modneg) as ttr_modneg, ttr_valorx,
    sum(ttr_valnop) filter (where ttr_tipord = 'C') as ttr_valnoc,
    max(ttr_precio) filter (where ttr_tipord = 'C') as ttr_rendic,
    ttr_plaord as ttr_plaorc, ttr_plaord as ttr_plaorv,
    max(ttr_precio) filter (where ttr_tipord = 'V') as ttr_rendiv,
    sum(ttr_valnop) filter (where ttr_tipord = 'V') as ttr_valnov,
    max(ttr_t_indv) as ttr_t_indv, max(ttr_rentax) as ttr_rentax,
    max(ttr_ctapro) filter (where ttr_tipord = 'C') as ttr_ctaprc,
    max(ttr_ctapro) filter (where ttr_tipord = 'V') as ttr_ctaprv,
    ttr_plaliq as ttr_plalic, ttr_plaliq as ttr_plaliv, max(ttr_codsec) as ttr_codsec, max(ttr_codemi) as ttr_codemi,
    nullif(count(*) filter (where ttr_tipord = 'C'), 0)::numeric as ttr_canorc,
    nullif(count(*) filter (where ttr_tipord = 'V'), 0)::numeric as ttr_canorv
from offers
group by ttr_valorx, ttr_plaord, ttr_plaliq, ttr_codmer, depth;

create view vtr_orden_mcmv as
select ttr_codmer, ttr_modneg, ttr_valorx,
    case ttr_tipord when 'C' then ttr_valnop end as ttr_valnoc,
    case ttr_tipord when 'C' then ttr_precio end as ttr_rendic,
    ttr_plaord as ttr_plaorc, ttr_plaord as ttr_plaorv,
    case ttr_tipord when 'V' then ttr_precio end as ttr_rendiv,
    case ttr_tipord when 'V' then ttr_valnop end as ttr_valnov,
    ttr_t_indv, ttr_rentax,
    case ttr_tipord when 'C' then ttr_ctapro end as ttr_ctaprc,
    case ttr_tipord when 'V' then ttr_ctapro end as ttr_ctaprv,
    ttr_plaliq as ttr_plalic, ttr_plaliq as ttr_plaliv, ttr_codsec, ttr_codemi,
    case ttr_tipord when 'C' then ttr_codacb end as ttr_codacc,
    case ttr_tipord when 'V' then ttr_codacb end as ttr_codacv,
    case ttr_tipord when 'V' then ttr_fecord end as ttr_fecorv,
    case ttr_tipord when 'V' then ttr_numord end as ttr_numorv,
    case ttr_tipord when 'C' then ttr_fecord end as ttr_fecorc,
    case ttr_tipord when 'C' then ttr_numord end as ttr_numorc
from practice.on_board
where ttr_merkob = 'R';

-- The only adjustment that a total needs here is to whole cents.
create function ftr_ajuste_total(issue text, amount numeric) returns numeric language sql immutable
return round(amount, 2);

-- R when a remote house stands behind the price. It runs twice per board line: PL/pgSQL keeps its plan.
create function ftr_tipo_ope(market text, issue text, price numeric) returns text language plpgsql stable as $$
begin
    return (
        select max((select tmv_tipope from tmv_casas where tmv_codcas = ttr_codccm)) from ttr_ordenes
        where ttr_estado = 'P' and ttr_valorx = issue and ttr_precio = price and ttr_codmer = market);
end $$;
