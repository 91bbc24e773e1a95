-- An auction waits, is opened to marks, runs in rounds, and closes. In a round a third house takes a position on a
-- part or on all that is left, others outbid it, and the last one takes that side of the operation.

create function practice.auction_port(session text) returns integer language sql immutable
return case session when 'R' then 2 else 0 end;

-- What a user may enter: 0 nothing, 1 and 3 a partition, 2 an initial position, 4 a bid.
create function practice.phase(a practice.auctions, who text, house text) returns integer language sql stable
return case
    when (a).ttr_estado = 1 then case when who = (a).ttr_codmim then 1 else 0 end
    when (a).ttr_estado = 6 then case house
        when case when ((a).ttr_phacia = 1) = ((a).ttr_merkob = 'R') then (a).ttr_codccv else (a).ttr_codccc end then 0
        else 4
    end
    when house in ((a).ttr_codccc, (a).ttr_codccv) then 0
    when (a).ttr_estado = 2 then 4
    when (a).ttr_estado = 3 then case when house = (a).ttr_codccm then 0 else 3 end
    when (a).ttr_estado = 4 then 2
    when (a).ttr_estado = 5 then case
        when house = (a).ttr_codccm or ftr_cuenta_particion((a).ttr_numsub, to_char((a).ttr_fecsub), house) > 0 then 2
        else 3
    end
    else 0
end;

create function practice.announce_phases(session text) returns void language plpgsql as $$
begin
    perform practice.announce(concat(30 + practice.phase(a, seg_codusu, seg_codcas)), practice.auction_port(session),
        seg_codusu)
    from practice.auctions a, seg_usuario
    where ttr_situac = 'P' and practice.auction_port(ttr_merkob) = practice.auction_port(session);
end $$;

-- "27" empties a desk's panel, so the phases follow it.
create function practice.announce_auctions(session text) returns void language plpgsql as $$
begin
    perform practice.announce('27', practice.auction_port(session));
    perform practice.announce_phases(session);
end $$;

-- The auction record.

create type practice.auction_record as (
    codusu text, codope text, numsub numeric, fecsub timestamp, tipsel text, monpar numeric, posici numeric,
    numpar numeric, numpuj numeric
);

create function practice.mark(a practice.auctions, sender seg_usuario, r practice.auction_record) returns void
language plpgsql as $$
begin
    perform practice.refuse_if(a.ttr_situac <> 'R', 19);
    perform practice.refuse_if(sender.seg_codcas in (a.ttr_codccc, a.ttr_codccv), 10);
    perform practice.refuse_if(r.tipsel not in ('1', '2'), 60);
    perform practice.refuse_if(a.ttr_bander = -1 or r.tipsel = '2' and a.ttr_bande2 = -1, 31);
    perform practice.refuse_if(r.tipsel = '1' and a.ttr_modneg = 'R', 58);
    update ttr_subastas
    set ttr_bander = case r.tipsel when '1' then -1 else ttr_bander end,
        ttr_bande2 = case r.tipsel when '2' then -1 else ttr_bande2 end,
        ttr_codccm = sender.seg_codcas, ttr_codmim = sender.seg_codusu, ttr_codacm = sender.seg_codacb
    where ttr_numsub = a.ttr_numsub;
    perform practice.announce_auctions(a.ttr_merkob);
end $$;

-- The first position of a round sets its direction and opens the bidding. One that came second is discarded.
create function practice.open_round(a practice.auctions, sender seg_usuario, r practice.auction_record) returns void
language plpgsql as $$
declare
    part constant numeric := coalesce(r.monpar, 0);
begin
    perform practice.refuse_if(a.ttr_situac <> 'P', 19);
    perform practice.refuse_if(r.posici <= 0 or r.numpar is null or part < 0, 37);
    if r.numpar <> a.ttr_numpar + 1 then
        perform practice.announce(concat('28', a.ttr_numsub), practice.auction_port(a.ttr_merkob), r.codusu);
        return;
    end if;
    perform practice.refuse_if(practice.phase(a, r.codusu, sender.seg_codcas) not in (1, 2, 3), 19);
    perform practice.refuse_if(part > a.ttr_monnue, 35);

    update ttr_subastas
    set ttr_estado = case ttr_estado when 1 then 2 else 6 end, ttr_numpar = r.numpar, ttr_numpuj = 0,
        ttr_partir = (part > 0)::integer, ttr_monpar = part, ttr_phacia = (r.posici >= a.ttr_precio)::integer,
        ttr_posini = r.posici, ttr_codcca = sender.seg_codcas, ttr_codmia = r.codusu,
        ttr_posult = r.posici, ttr_codccp = sender.seg_codcas, ttr_codmip = r.codusu
    where ttr_numsub = a.ttr_numsub;
    insert into ttr_particiones select a.ttr_numsub, sender.seg_codcas where part > 0;
    perform practice.announce_phases(a.ttr_merkob);
end $$;

-- A bid that lost the race, or does not improve on the leading one, is discarded.
create function practice.bid(a practice.auctions, sender seg_usuario, r practice.auction_record) returns void
language plpgsql as $$
begin
    perform practice.refuse_if(a.ttr_situac <> 'P' or practice.phase(a, r.codusu, sender.seg_codcas) <> 4, 19);
    perform practice.refuse_if(r.posici <= 0 or r.numpar is null or r.numpuj is null, 37);
    update ttr_subastas
    set ttr_numpuj = r.numpuj, ttr_posult = r.posici, ttr_codccp = sender.seg_codcas, ttr_codmip = r.codusu
    where ttr_numsub = a.ttr_numsub and ttr_numpar = r.numpar and ttr_numpuj + 1 = r.numpuj
        and sign(r.posici - ttr_posult) = case ttr_phacia when 1 then 1 else -1 end;
    if found then
        perform practice.announce_phases(a.ttr_merkob);
    else
        perform practice.announce(concat('29', a.ttr_numsub), practice.auction_port(a.ttr_merkob), r.codusu);
    end if;
end $$;

create function practice.take_auction(fields jsonb, from_address inet) returns void language plpgsql as $$
declare
    r constant practice.auction_record := jsonb_populate_record(null::practice.auction_record, fields);
    sender constant seg_usuario := practice.seated_sender(r.codusu, from_address);
    a practice.auctions;
begin
    select * into a from practice.auctions where ttr_numsub = r.numsub and ttr_fecsub = r.fecsub;
    perform practice.refuse_if(not found, 31);
    perform practice.refuse_if(not practice.is_open(a.ttr_codmer), 20);
    case r.codope
        when '20' then perform practice.mark(a, sender, r);
        when '21' then perform practice.open_round(a, sender, r);
        when '22' then perform practice.bid(a, sender, r);
        else perform practice.refuse_if(true, 60);
    end case;
end $$;
