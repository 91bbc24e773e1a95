-- Opening the practice market for a day.

-- Rests an order of a user on the board, for today, without matching it, and gives its number. The market is the
-- issue's secondary one unless given; the client is the house's first, or the one with that suffix.
create function practice.offer(who text, side text, issue text, term numeric, price numeric, amount numeric,
    market text default null, modality text default 'N', client text default '0001') returns numeric
language plpgsql as $$
declare
    number numeric;
begin
    insert into ttr_ordenes (ttr_codmer, ttr_modneg, ttr_tipord, ttr_valorx, ttr_plaord, ttr_plaliq, ttr_precio,
        ttr_valnom, ttr_valnop, ttr_fecven, ttr_codmie, ttr_codacb, ttr_codccm, ttr_codclc, ttr_codclb, ttr_ctacli,
        ttr_ctacod, ttr_ctatcu, ttr_comccb, ttr_t_indv, ttr_no_mul)
    select coalesce(market, case ttr_tipren when 'V' then '2' else 's' end), modality, side, issue, term,
        case when market in ('r', 'R') then 0 end, price, amount, amount, practice.today(), who, seg_codacb, seg_codcas,
        ttr_codcli, ttr_codclb, ttr_ctacli, ttr_ctacod, ttr_ctatcu,
        case side when 'C' then ttr_comccc else ttr_comccv end,
        (ttr_tipren <> 'V' and ttr_f_vent is null)::integer, (ttr_mulkob is null)::integer
    from seg_usuario, ttr_emisiones, vtr_inform_cli
    where seg_codusu = who and ttr_valorx = issue and ttr_codcli = seg_codcas || client and ttr_codmer = 's'
        and ttr_ctadef = 'S'
    returning ttr_numord into number;
    if not found then
        raise exception 'user %, issue % or client % is not in the market', who, issue, client;
    end if;
    return number;
end $$;

-- Makes a sale the sale of a registered title.
create function practice.attach_title(sale numeric, title numeric) returns void language sql
begin atomic
    update ttr_ordenes
    set ttr_titref = title, ttr_f_vent = tmv_fecven, ttr_tasvig = coalesce(tmv_tasvig, 0), ttr_period = tmv_period,
        ttr_tn_ord = (ttr_codmer = 's' and ttr_no_mul = 0)::integer
    from tmv_tit_ind
    where ttr_numord = sale and tmv_numtit = title;
end;

-- Makes an operation between two users and gives its number.
create function practice.deal(buyer text, seller text, issue text, term numeric, price numeric, amount numeric,
    market text default null, modality text default 'N') returns numeric
language plpgsql as $$
declare
    sale constant numeric := practice.offer(seller, 'V', issue, term, price, amount, market, modality);
    purchase constant numeric := practice.offer(buyer, 'C', issue, term, price, amount, market, modality);
begin
    return (
        select practice.trade(c, v, amount, price) from ttr_ordenes c, ttr_ordenes v
        where c.ttr_numord = purchase and v.ttr_numord = sale);
end $$;

-- House 12 is the newcomer's: it starts with closed operations and no offer.
create function practice.stock_boards() returns void language plpgsql as $$
declare
    operation numeric;
begin
    perform practice.offer(who, side, issue, term, price, amount, market, modality, client)
    from (values
        ('OPER14', 'V', 'TESORO5A', 2, 100.25, 50000, 's', 'N', '0001'),
        ('OPER16', 'V', 'TESORO5A', 2, 100.25, 30000, 's', 'N', '0006'),
        ('REMOTO20', 'V', 'TESORO5A', 2, 100.75, 100000, 's', 'N', '0002'),
        ('OPER16', 'C', 'TESORO5A', 2, 99.5, 40000, 's', 'N', '0002'),
        ('OPER14', 'C', 'TESORO10A', 1, 97.8, 250000, 's', 'N', '0004'),
        ('OPER14', 'V', 'VOLCAN3', 1, 99.9, 20000, 's', 'N', '0001'),
        ('OPER16', 'V', 'VOLCAN3', 1, 99.9, 15000, 's', 'N', '0001'),
        ('OPER14', 'V', 'LITORALB', 2, 101, 75000, 's', 'R', '0006'),
        ('OPER14', 'V', 'CEMENTOUN', 3, 48.5, 400, '2', 'N', '0001'),
        ('OPER16', 'C', 'CEMENTOUN', 3, 47.25, 250, '2', 'N', '0001'),
        ('OPER16', 'V', 'TELESURUN', 3, 12.1, 1500, '2', 'N', '0002'),
        ('OPER16', 'V', 'PUERTOA', 2, 100, 500000, 'p', 'N', '0006'),
        ('OPER16', 'V', 'PUERTOB', 2, 100, 200000, 'p', 'R', '0006'),
        ('OPER14', 'V', 'TESORO5A', 7, 4.25, 150000, 'r', 'N', '0002'),
        ('OPER16', 'C', 'TESORO5A', 7, 4.6, 100000, 'r', 'N', '0001'),
        ('OPER16', 'V', 'TESORO10A', 14, 4.5, 300000, 'r', 'N', '0006'),
        ('OPER14', 'C', 'LITORALB', 28, 5.1, 60000, 'r', 'N', '0001')
    ) o (who, side, issue, term, price, amount, market, modality, client);
    update ttr_ordenes set ttr_tn_ord = 1
    where ttr_valorx = 'VOLCAN3' and ttr_fecord = practice.today() and ttr_estado = 'P';
    perform practice.attach_title(practice.offer('OPER14', 'V', 'DEPOSITO---', 1, 100.1, 60000), 5101);

    perform practice.deal('OPER12', 'OPER14', 'TESORO5A', 2, 100, 25000);
    perform practice.deal('REMOTO20', 'OPER16', 'CEMENTOUN', 3, 48, 100);
    perform practice.deal('OPER16', 'OPER12', 'TESORO10A', 7, 4.4, 200000, 'r');
    -- A purchase that house 14 lost to house 12.
    operation := practice.deal('OPER14', 'OPER16', 'LITORALB', 2, 100.6, 40000);
    update ttr_operaciones set ttr_codccc = '12', ttr_codacc = '121' where ttr_numope = operation;
end $$;

-- Opens the market on the day of the moment, or on the next business day after a day off. On the day for which it was
-- opened last, its own day, it keeps the sessions as the operator left them, and its clock while that still shows the
-- day. Any other day is a new one: the clock is set, the sessions open, the old day is cleared away and the market is
-- stocked.
create function practice.open_market(moment timestamp, frozen boolean) returns void language plpgsql as $$
declare
    today constant timestamp := practice.business_day(trunc(moment) - 1, 1);
    opening constant timestamp := greatest(today, today + (moment - trunc(moment)) - interval '1 hour');
    own_day constant timestamp := (select stocked_on from practice.clock);
begin
    if today = own_day and practice.today() = own_day then
        return;
    end if;
    update practice.clock set frozen_at = case when frozen then moment end;
    perform practice.set_clock(today + (moment - trunc(moment)));
    if today = own_day then
        return;
    end if;

    delete from ttr_sesiones;
    insert into ttr_sesiones select unnest(array['P', 'S', 'R']), 'A', 1, 480, opening, 0, 0, opening;
    perform practice.close_auction(ttr_numsub) from ttr_subastas order by ttr_numsub;
    -- Placements and titles are about to be dated anew, so their orders go too.
    update ttr_ordenes set ttr_estado = 'V'
    where ttr_estado in ('P', 'R') and (ttr_fecven < today or ttr_codmer in ('p', '1') or ttr_t_indv = 1);
    perform practice.list_issues(today), practice.list_titles(today), practice.list_repo_positions(today);
    perform practice.stock_boards();
    update practice.clock set stocked_on = today;
end $$;

-- What differs from one installation to the next.
create function practice.install(version text, account_password text) returns void language plpgsql as $$
begin
    insert into ttr_version values (version, 'OPE', 'A'), ('1.9.4', 'OPE', 'I');
    insert into seg_clavedbu values ('2020-01-02');
    execute format('update seg_clavedbu set %s', practice.scrambled(account_password, '2020-01-02'));
end $$;
