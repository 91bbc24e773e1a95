-- The operator's commands for the clock, the sessions, the users and the parameters.

create function practice.set_clock(moment timestamp) returns void language sql
begin atomic
    update practice.clock
    set frozen_at = case when frozen_at is not null then moment end,
        shift = moment operator(pg_catalog.-) statement_timestamp()::timestamp;
end;

-- The mode is the digit by which a datagram names the session.
create view practice.sessions (name, mode, market, number) as
values ('primary', 1, 'P', 1), ('secondary', 2, 'S', 1), ('repo1', 3, 'R', 1), ('repo2', 4, 'R', 2);

create function practice.step_session(step text, which text) returns void language plpgsql as $$
declare
    s constant practice.sessions := (select sessions from practice.sessions where name = which);
begin
    update ttr_sesiones t
    set ttr_estado = case step when 'stop' then 'D' when 'finish' then 'C' else 'A' end,
        ttr_numses = s.number,
        ttr_horini = case step when 'start' then sysdate() else t.ttr_horini end,
        ttr_tietra = case step when 'start' then 0 else shown.ttr_tietra end,
        ttr_reanud = case when step in ('start', 'resume') then sysdate() end
    from vtr_sesiones shown
    where t.ttr_parmer = s.market and shown.ttr_parmer = s.market;
    perform practice.announce(concat(
        case step when 'start' then 12 when 'finish' then 13 when 'stop' then 14 when 'resume' then 15 end, s.mode));
end $$;

create function practice.resize_session(which text, minutes numeric) returns void language plpgsql as $$
declare
    s constant practice.sessions := (select sessions from practice.sessions where name = which);
begin
    update ttr_sesiones set ttr_parase = minutes + coalesce(ttr_tiedet, 0) where ttr_parmer = s.market;
    perform practice.announce(concat(16, s.mode));
end $$;

create function practice.close_day() returns void language plpgsql as $$
begin
    perform practice.close_auction(ttr_numsub) from ttr_subastas order by ttr_numsub;
    update ttr_sesiones set ttr_estado = 'F', ttr_reanud = null;
    update ttr_ordenes set ttr_estado = 'V' where ttr_estado in ('P', 'R') and ttr_fecven <= practice.today();
    perform practice.announce('17');
end $$;

create function practice.is_operator(who text) returns boolean language sql stable
return exists (
    select from seg_usuario join ttr_grupo_rol on ttr_codgrp = seg_codgrp where seg_codusu = who and ttr_modulo = 'O');

create function practice.block(who text) returns void language plpgsql as $$
begin
    if not exists (select from seg_usuario where seg_codusu = who) then
        raise exception 'there is no user %', who;
    end if;
    insert into practice.blocked_users values (who) on conflict do nothing;
    -- The block ends an operator's desk only: an administrator's stays open, and must go on hearing the exchange.
    if practice.is_operator(who) then
        perform practice.unseat('8', who);
    else
        perform practice.announce('8', 1, who);
    end if;
end $$;

create function practice.set_parameter(market text, code text, value text, upper_bound numeric default null)
returns void language plpgsql as $$
begin
    update ttr_parametros
    set ttr_parca1 = case when value in ('S', 'N') then value end,
        ttr_parnu1 = case when value not in ('S', 'N') then to_number(value) end,
        ttr_parnu2 = coalesce(upper_bound, ttr_parnu2)
    where ttr_parmer = market and ttr_tippar = code;
    if not found then
        raise exception 'market % has no parameter %', market, code;
    end if;
    perform practice.announce('5');
end $$;
