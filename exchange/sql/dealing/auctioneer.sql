-- The operator's commands that lead an auction.

create function practice.auction(number numeric) returns practice.auctions language plpgsql as $$
declare
    a practice.auctions;
begin
    select * into a from practice.auctions where ttr_numsub = number;
    if not found then
        raise exception 'there is no auction %', number;
    end if;
    return a;
end $$;

-- Takes a closed operation back for auction and gives the auction's number.
create function practice.add_auction(operation numeric) returns numeric language plpgsql as $$
declare
    number numeric;
begin
    perform from practice.operations
    where ttr_numope = operation and ttr_estado = 'C' and ttr_modneg = 'N' and ttr_merkob <> 'P';
    if not found then
        raise exception '% is no closed normal operation of the secondary or repo market', operation;
    end if;
    update ttr_operaciones set ttr_estado = 'S' where ttr_numope = operation;
    delete from tmv_boleta where tmv_numope = operation;
    insert into ttr_subastas (ttr_numope) values (operation) returning ttr_numsub into number;
    perform practice.announce('2');
    return number;
end $$;

create function practice.open_auction(number numeric) returns void language plpgsql as $$
declare
    a constant practice.auctions := practice.auction(number);
begin
    if a.ttr_situac <> 'E' then
        raise exception 'auction % is open already', number;
    end if;
    update ttr_subastas set ttr_situac = 'R' where ttr_numsub = number;
    perform practice.announce('2');
    perform practice.announce_auctions(a.ttr_merkob);
end $$;

-- Gives the round's amount to its leader, as an operation of its own at the last position.
create function practice.settle_round(a practice.auctions) returns void language plpgsql as $$
declare
    amount constant numeric := case a.ttr_partir when 1 then a.ttr_monpar else a.ttr_monnue end;
    -- A higher price or a lower yield is a better purchase.
    buys constant boolean := (a.ttr_phacia = 1) <> (a.ttr_merkob = 'R');
    agent constant text := (select seg_codacb from seg_usuario where seg_codusu = a.ttr_codmip);
    operation numeric;
begin
    if a.ttr_codccp is not null and amount > 0 then
        insert into ttr_operaciones (ttr_numorc, ttr_numorv, ttr_valnom, ttr_precio, ttr_codccc, ttr_codacc, ttr_codccv,
            ttr_codacv)
        values (a.ttr_numorc, a.ttr_numorv, amount, a.ttr_posult,
            case when buys then a.ttr_codccp else a.ttr_codccc end, case when buys then agent else a.ttr_codacc end,
            case when buys then a.ttr_codccv else a.ttr_codccp end, case when buys then a.ttr_codacv else agent end)
        returning ttr_numope into operation;
        perform practice.book(operation);
        update ttr_subastas set ttr_monacu = ttr_monacu + amount where ttr_numsub = a.ttr_numsub;
    end if;
    update ttr_subastas
    set ttr_partir = 0, ttr_monpar = 0, ttr_numpuj = 0, ttr_phacia = null, ttr_posini = null, ttr_codcca = null,
        ttr_codmia = null, ttr_posult = null, ttr_codccp = null, ttr_codmip = null
    where ttr_numsub = a.ttr_numsub;
end $$;

-- States 2 and 6 take bids, from the operation's own price when nobody has taken a position. The others start a round.
create function practice.step_auction(number numeric, state numeric, direction text default 'up') returns void
language plpgsql as $$
declare
    a constant practice.auctions := practice.auction(number);
begin
    if state not in (1, 2, 3, 4, 5, 6) then
        raise exception 'the state of an auction is 1 to 6';
    elsif state = 1 and a.ttr_codmim is null then
        raise exception 'state 1 is for the user who marked the auction, and nobody has';
    elsif exists (
        select from practice.auctions
        where ttr_situac = 'P' and ttr_numsub <> number and (ttr_merkob = 'R') = (a.ttr_merkob = 'R')) then
        raise exception 'another auction of that market is in process';
    end if;

    if state in (2, 6) then
        update ttr_subastas
        set ttr_posini = a.ttr_precio, ttr_posult = a.ttr_precio, ttr_phacia = (direction = 'up')::integer
        where ttr_numsub = number and ttr_codccp is null;
    else
        perform practice.settle_round(a);
    end if;
    update ttr_subastas set ttr_situac = 'P', ttr_estado = state where ttr_numsub = number;
    if a.ttr_situac = 'E' then
        perform practice.announce('2');
    end if;
    perform practice.announce_auctions(a.ttr_merkob);
end $$;

-- What nobody took stays with the original parties at their price.
create function practice.close_auction(number numeric) returns void language plpgsql as $$
declare
    a practice.auctions;
begin
    perform practice.settle_round(practice.auction(number));
    a := practice.auction(number);
    delete from ttr_subastas where ttr_numsub = number;
    if a.ttr_monnue > 0 then
        update ttr_operaciones set ttr_estado = 'C', ttr_valnom = a.ttr_monnue where ttr_numope = a.ttr_numope;
        perform practice.book(a.ttr_numope);
    else
        delete from ttr_operaciones where ttr_numope = a.ttr_numope;
    end if;
    perform practice.announce('2');
    perform practice.announce_auctions(a.ttr_merkob);
end $$;
