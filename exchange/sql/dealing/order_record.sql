-- What each code of the order record does.

-- The fields that the server acts on. A blank or unwritten field is null.
create type practice.order_record as (
    codusu text, codope text, numord numeric, fecord timestamp, tipord text, codmer text, modneg text, codtit text,
    cserie text, plaord numeric, plaliq numeric, valnom numeric, precio numeric, fecven timestamp,
    codmie text, codacb text, codccm text,
    codsec text, ctacli text, ctacod numeric, ctatcu text, comccb numeric, codcli text,
    codse1 text, ctaclc text, ctacoc numeric, ctatcc text, comccc numeric, codclc text,
    op_esp numeric, op_int numeric, tn_ord text, numref numeric, codccp text, condic text, f_vent timestamp,
    conamo numeric, t_indv numeric, numtit numeric, period text, tasvig numeric, no_mul numeric, repsec text
);

-- Stores one side of a record as a pending order of the member that the record names.
create function practice.store(r practice.order_record) returns ttr_ordenes language plpgsql as $$
declare
    stored ttr_ordenes;
begin
    perform practice.refuse_if(r.tipord not in ('C', 'V') or r.modneg not in ('N', 'n', 'R', 'r', 'P', 'C'), 60);
    perform practice.refuse_if(
        not exists (select from ttr_emisiones where ttr_valorx = r.codtit || r.cserie and ttr_estado = 'A'), 70);
    perform practice.refuse_if(r.valnom <= 0 or r.precio <= 0 or r.plaord < 0, 37);
    perform practice.refuse_if(
        not exists (select from seg_usuario where seg_codusu = r.codmie and seg_codcas = r.codccm)
            or r.codacb !~ '^\d+$', 37);

    insert into ttr_ordenes (ttr_codmer, ttr_modneg, ttr_tipord, ttr_valorx, ttr_plaord, ttr_plaliq, ttr_precio,
        ttr_valnom, ttr_valnop, ttr_fecven, ttr_codmie, ttr_codacb, ttr_codccm, ttr_codclc, ttr_codclb, ttr_ctacli,
        ttr_ctacod, ttr_ctatcu, ttr_comccb, ttr_codccp, ttr_tn_ord, ttr_op_esp, ttr_op_int, ttr_numref, ttr_conamo,
        ttr_t_indv, ttr_no_mul, ttr_titref, ttr_siesrs, ttr_f_vent, ttr_tasvig, ttr_period)
    values (r.codmer, r.modneg, r.tipord, r.codtit || r.cserie, r.plaord,
        case when r.codmer in ('r', 'R') then coalesce(r.plaliq, 0) end, r.precio,
        r.valnom, r.valnom, r.fecven, r.codmie, r.codacb, r.codccm, r.codcli, r.codsec, r.ctacli,
        r.ctacod, r.ctatcu, r.comccb, r.codccp, (r.tn_ord is not null)::integer, coalesce(r.op_esp, 0),
        coalesce(r.op_int, 0), r.numref, coalesce(r.conamo, 0), coalesce(r.t_indv, 0), coalesce(r.no_mul, 0), r.numtit,
        coalesce(r.repsec, 'N'), r.f_vent, r.tasvig, r.period)
    returning * into stored;
    return stored;
end $$;

create function practice.named_order(r practice.order_record) returns ttr_ordenes language plpgsql as $$
declare
    named ttr_ordenes;
begin
    select * into named from ttr_ordenes where ttr_numord = r.numord and ttr_fecord = r.fecord and ttr_estado = 'P';
    perform practice.refuse_if(not found, 31);
    perform practice.refuse_if((named.ttr_codmer, named.ttr_modneg) <> (r.codmer, r.modneg), 58);
    return named;
end $$;

-- The condition letter says how far the sender reaches: A every house, C its own, M its own orders. A house user's
-- primary changes come with A too, and reach no further than the house.
create function practice.reaches(sender seg_usuario, condition text, o ttr_ordenes) returns boolean language sql stable
return case
    when condition = 'A' and practice.is_administrator(sender) then true
    when condition in ('A', 'C') then (o).ttr_codccm = (sender).seg_codcas
    else (o).ttr_codmie = (sender).seg_codusu
end;

create function practice.take_previous_offer(r practice.order_record) returns void language plpgsql as $$
begin
    update ttr_ordenes_p
    set ttr_estado = 'T', ttr_f_proc = systimestamp(), ttr_bander = 0, ttr_tipblo = null, ttr_codmib = null
    where ttr_numord = r.numord and ttr_fecord = r.fecord and ttr_estado = 'P' and ttr_codcas = r.codccm
        and coalesce(ttr_codmib, r.codusu) = r.codusu;
    perform practice.refuse_if(not found, 45);
    perform practice.announce('7');
end $$;

create function practice.cross(r practice.order_record) returns void language plpgsql as $$
declare
    sale practice.order_record := r;
    purchase practice.order_record := r;
begin
    perform practice.refuse_if(r.tipord <> '*', 60);
    sale.tipord := 'V';
    sale.tn_ord := nullif(r.tn_ord, 'C');
    purchase.tipord := 'C';
    purchase.tn_ord := nullif(r.tn_ord, 'V');
    select r.codclc, r.codse1, r.ctaclc, r.ctacoc, r.ctatcc, r.comccc, null
    into purchase.codcli, purchase.codsec, purchase.ctacli, purchase.ctacod, purchase.ctatcu, purchase.comccb,
        purchase.numtit;
    perform practice.trade(practice.store(sale), practice.store(purchase), r.valnom, r.precio);
end $$;

-- A counter-order deals with the order that it names and with no other.
create function practice.answer(r practice.order_record) returns void language plpgsql as $$
declare
    named constant ttr_ordenes := practice.named_order(r);
    counter ttr_ordenes;
begin
    perform practice.refuse_if(named.ttr_tipord = r.tipord, 60);
    perform practice.refuse_if(coalesce(named.ttr_codccp, r.codccm) <> r.codccm, 61);
    r.plaliq := named.ttr_plaliq; -- A repo's counter-order carries none.
    counter := practice.store(r);
    perform practice.refuse_if(counter.ttr_valorx <> named.ttr_valorx or not practice.crosses(counter, named), 62);
    perform practice.refuse_if(r.plaord <> named.ttr_plaord, 65);
    perform practice.refuse_if(r.valnom > named.ttr_valnop, 35);
    perform practice.refuse_if(not practice.accepts(named, r.valnom), 63);
    perform practice.trade(counter, named, r.valnom, r.precio);
end $$;

-- An unwritten field keeps its value; a blank counterparty or validity removes it.
create function practice.change(sender seg_usuario, r practice.order_record, written jsonb) returns void
language plpgsql as $$
declare
    named constant ttr_ordenes := practice.named_order(r);
begin
    perform practice.refuse_if(not practice.reaches(sender, r.condic, named), 10);
    perform practice.refuse_if(r.precio <= 0 or coalesce(r.valnom, 1) <= 0 or coalesce(r.plaord, 0) < 0, 69);
    perform practice.refuse_if(r.codccm <> named.ttr_codccm or r.codmie is null or r.codacb !~ '^\d+$', 69);
    update ttr_ordenes
    set ttr_precio = r.precio, ttr_codmie = r.codmie, ttr_codacb = r.codacb,
        ttr_valnom = ttr_valnom - ttr_valnop + coalesce(r.valnom, ttr_valnop),
        ttr_valnop = coalesce(r.valnom, ttr_valnop),
        ttr_plaord = coalesce(r.plaord, ttr_plaord),
        ttr_plaliq = coalesce(r.plaliq, ttr_plaliq),
        ttr_op_esp = coalesce(r.op_esp, ttr_op_esp),
        ttr_fecven = case when written ? 'fecven' then r.fecven else ttr_fecven end,
        ttr_codccp = case when written ? 'codccp' then r.codccp else ttr_codccp end,
        ttr_tn_ord = case when written ? 'tn_ord' then (r.tn_ord is not null)::integer else ttr_tn_ord end
    where ttr_numord = named.ttr_numord;
    if r.codope <> '34' then
        perform practice.match(named.ttr_numord);
    end if;
end $$;

create function practice.cancel(sender seg_usuario, r practice.order_record) returns void language plpgsql as $$
declare
    named constant ttr_ordenes := practice.named_order(r);
begin
    perform practice.refuse_if(not practice.reaches(sender, r.condic, named), 10);
    update ttr_ordenes set ttr_estado = 'B' where ttr_numord = named.ttr_numord;
end $$;

-- The offer administration says "s" for the whole of its market, but only the administrator cancels primary offers.
create function practice.cancel_all(sender seg_usuario, r practice.order_record) returns void language plpgsql as $$
declare
    markets constant text[] := array(
        select market from unnest(case
            when r.codmer = 'p' then array['p', '1']
            when r.codmer = 's' and r.modneg <> 'P' and practice.is_administrator(sender) then array['p', '1', 's', '2']
            when r.codmer = 's' then array['s', '2']
            else array[r.codmer]
        end) market
        where practice.is_open(market));
begin
    perform practice.refuse_if(cardinality(markets) = 0, 20);
    update ttr_ordenes o set ttr_estado = 'B'
    where ttr_estado = 'P' and ttr_tipord = r.tipord and ttr_codmer = any(markets)
        and (ttr_modneg = 'P') = (r.modneg = 'P') and practice.reaches(sender, r.condic, o);
    perform practice.refuse_if(not found, 32);
end $$;

create function practice.reject(sender seg_usuario, r practice.order_record) returns void language plpgsql as $$
declare
    named constant ttr_ordenes := practice.named_order(r);
begin
    perform practice.refuse_if(named.ttr_modneg <> 'P', 58);
    perform practice.refuse_if(named.ttr_codccp <> sender.seg_codcas, 61);
    update ttr_ordenes set ttr_estado = 'R' where ttr_numord = named.ttr_numord;
end $$;

create function practice.take_order(fields jsonb, from_address inet) returns void language plpgsql as $$
declare
    r constant practice.order_record := jsonb_populate_record(null::practice.order_record, fields);
    sender constant seg_usuario := practice.seated_sender(r.codusu, from_address);
    primary_market constant boolean := practice.session_of(r.codmer) = 'P';
begin
    perform practice.refuse_if(primary_market is null or r.modneg is null, 58);
    perform practice.refuse_if(r.codope is distinct from '8' and not practice.is_open(r.codmer), 20);
    perform practice.announce(case r.modneg when 'P' then '7' else '1' end);
    if r.codope in ('2', '6', '9', '32', '33', '36') then
        perform practice.refuse_if(r.codccm <> sender.seg_codcas and not practice.is_administrator(sender), 10);
    end if;
    if r.codope in ('2', '6') and r.condic = 'P' then
        perform practice.take_previous_offer(r);
    end if;

    case
        when r.codope in ('2', '36') then
            perform practice.refuse_if(primary_market or r.modneg <> 'N', 58);
            perform practice.match((practice.store(r)).ttr_numord);
        when r.codope = '6' then perform practice.cross(r);
        when r.codope = '9' or r.codope in ('32', '33') and r.tipord = 'C' then perform practice.answer(r);
        when r.codope in ('32', '33') then
            perform practice.refuse_if(r.codope = '32' and not primary_market, 58);
            perform practice.store(r);
        when r.codope in ('4', '34', '37') then perform practice.change(sender, r, fields);
        when r.codope = '3' then perform practice.cancel(sender, r);
        when r.codope = '8' then perform practice.cancel_all(sender, r);
        when r.codope = '35' then perform practice.reject(sender, r);
        else perform practice.refuse_if(true, 60);
    end case;
end $$;
