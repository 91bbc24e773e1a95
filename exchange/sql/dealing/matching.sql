-- How two orders become an operation.

-- Enters a closed operation in the depository's register.
create function practice.book(operation numeric) returns void language plpgsql as $$
declare
    x practice.operations;
    buyer ttr_ordenes;
begin
    select * into x from practice.operations where ttr_numope = operation;
    -- A house that won the purchase in an auction has named no client.
    select * into buyer from ttr_ordenes where ttr_numord = x.ttr_numorc and ttr_codccm = x.ttr_codccc;

    insert into tmv_boleta (tmv_numope, tmv_codtit, tmv_cserie, tmv_fecven, tmv_codmer, tmv_codccc, tmv_valnom,
        tmv_fecope)
    values (operation, x.ttr_codtit, x.ttr_cserie, x.ttr_f_vent, lower(x.ttr_codmer), x.ttr_codccc, x.ttr_valnom,
        x.ttr_fecope);
    insert into tco_boleta values (operation, 'E', buyer.ttr_codclb, buyer.ttr_ctacli, buyer.ttr_ctacod,
        buyer.ttr_ctatcu);
    insert into tco_boleta_cli values (operation, 'E', buyer.ttr_codclc);

    if x.ttr_merkob = 'R' then
        update tmv_boleta
        set tmv_fecrec = practice.business_day(x.ttr_fecope, x.ttr_plaliq) + x.ttr_plaord,
            tmv_prerec = round(100 + x.ttr_precio * x.ttr_plaord / 365, 6)
        where tmv_numope = operation;
    elsif x.ttr_merkob = 'P' then
        update ttr_emisiones
        set ttr_dispob = ttr_dispob - x.ttr_valnom, ttr_no_tit = ttr_no_tit - x.ttr_valnom
        where ttr_valorx = x.ttr_valorx;
    elsif x.ttr_titref is not null then
        update tmv_msreportos set tmv_estado = 'T' where tmv_numopr = x.ttr_titref;
        insert into tmv_msreportos values (x.ttr_titref, operation, 'V', 'E', x.ttr_codtit, x.ttr_cserie, x.ttr_codccc,
            buyer.ttr_codclb, buyer.ttr_ctacli, buyer.ttr_ctacod, buyer.ttr_ctatcu, x.ttr_fecope);
    end if;
end $$;

-- Deals an amount between two opposite orders and gives the operation's number. In the auction modality the operation
-- waits for its auction.
create function practice.trade(one ttr_ordenes, other ttr_ordenes, amount numeric, price numeric) returns numeric
language plpgsql as $$
declare
    purchase constant ttr_ordenes := case one.ttr_tipord when 'C' then one else other end;
    sale constant ttr_ordenes := case one.ttr_tipord when 'C' then other else one end;
    auctioned constant boolean := upper(sale.ttr_modneg) = 'R';
    operation numeric;
begin
    update ttr_ordenes
    set ttr_valnop = ttr_valnop - amount, ttr_estado = case when ttr_valnop = amount then 'O' else 'P' end
    where ttr_numord in (purchase.ttr_numord, sale.ttr_numord);

    insert into ttr_operaciones (ttr_estado, ttr_numorc, ttr_numorv, ttr_valnom, ttr_precio, ttr_codccc, ttr_codacc,
        ttr_codccv, ttr_codacv)
    values (case when auctioned then 'S' else 'C' end, purchase.ttr_numord, sale.ttr_numord, amount, price,
        purchase.ttr_codccm, purchase.ttr_codacb, sale.ttr_codccm, sale.ttr_codacb)
    returning ttr_numope into operation;

    if auctioned then
        insert into ttr_subastas (ttr_numope) values (operation);
        perform practice.announce('2');
    else
        perform practice.book(operation);
    end if;
    return operation;
end $$;

-- Whether the prices of two opposite orders meet. A repo's seller pays the yield, so there it is the other way round.
create function practice.crosses(one ttr_ordenes, other ttr_ordenes) returns boolean language sql immutable
return case
    when ((one).ttr_tipord = 'C') = ((one).ttr_codmer in ('r', 'R')) then (one).ttr_precio <= (other).ttr_precio
    else (one).ttr_precio >= (other).ttr_precio
end;

-- All-or-none orders, and titles that have no multiple, are never split.
create function practice.accepts(o ttr_ordenes, amount numeric) returns boolean language sql immutable
return amount >= (o).ttr_valnop or 1 not in (coalesce((o).ttr_tn_ord, 0), coalesce((o).ttr_no_mul, 0));

-- A normal secondary or repo order meets the opposite ones, oldest first and at their price.
create function practice.match(number numeric) returns void language plpgsql as $$
declare
    o ttr_ordenes;
    resting ttr_ordenes;
begin
    loop
        select * into o from ttr_ordenes where ttr_numord = number and ttr_estado = 'P';
        exit when not found;

        select * into resting from ttr_ordenes r
        where ttr_estado = 'P' and ttr_valorx = o.ttr_valorx and ttr_tipord <> o.ttr_tipord and ttr_modneg = 'N'
            and (ttr_codmer, ttr_plaord, ttr_t_indv) = (o.ttr_codmer, o.ttr_plaord, o.ttr_t_indv)
            and ttr_plaliq is not distinct from o.ttr_plaliq
            -- A purchase that describes no title takes any.
            and (ttr_f_vent = o.ttr_f_vent and ttr_tasvig = o.ttr_tasvig and ttr_period = o.ttr_period) is not false
            and practice.crosses(o, r) and practice.accepts(o, r.ttr_valnop) and practice.accepts(r, o.ttr_valnop)
        order by ttr_fecord, ttr_numord
        limit 1;
        exit when not found;

        perform practice.trade(o, resting, least(o.ttr_valnop, resting.ttr_valnop), resting.ttr_precio);
    end loop;
end $$;
