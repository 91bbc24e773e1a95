-- How the dealing functions answer. Each record is one transaction: a refusal undoes it, and its datagrams leave only
-- when it commits.

-- The server reads the return code from the error's state.
create function practice.refuse_if(refused boolean, code integer) returns void language plpgsql as $$
begin
    if refused is not false then
        raise exception 'refused with code %', code using errcode = to_char(code, '"KB"fm000');
    end if;
end $$;

-- A datagram for the desks' port 0, 1 or 2; for one user's desks when a user is given, or for the desk at an address
-- given as "@ADDRESS".
create function practice.announce(datagram text, port integer default 1, target text default null) returns void
language sql
return pg_notify('desks', concat_ws(' ', port, datagram, target));

create function practice.sender(who text) returns seg_usuario language plpgsql as $$
declare
    sender seg_usuario;
begin
    select * into sender from seg_usuario where seg_codusu = who and seg_estado = 'A';
    perform practice.refuse_if(not found, 8);
    perform practice.refuse_if(exists (select from practice.blocked_users where code = who), 6);
    return sender;
end $$;

-- A desk that holds no seat deals no more: the operator's close or block freed it, or it never signed in. The records
-- carry no address, so the seat is found by the user and by the address that the record came from, which the dealing
-- library takes from the desk.
create function practice.seated_sender(who text, from_address inet) returns seg_usuario language plpgsql as $$
declare
    sender constant seg_usuario := practice.sender(who);
begin
    perform practice.refuse_if(
        not exists (select from practice.desks where user_code = who and address = from_address), 8);
    return sender;
end $$;

create function practice.is_administrator(sender seg_usuario) returns boolean language sql stable
return exists (
    select from ttr_grupo_rol where ttr_codgrp = (sender).seg_codgrp and ttr_modulo = 'A' and ttr_acceso = 'C');

-- The previous offers changed.
create function practice.take_signal(fields jsonb, from_address inet) returns void language plpgsql as $$
begin
    perform practice.seated_sender(fields ->> 'codusu', from_address);
    perform practice.refuse_if(fields ->> 'codope' <> '28', 60);
    perform practice.announce('7');
end $$;

-- Seats a desk where it is; another desk of that address is replaced.
create function practice.seat(at_address inet, who text, to_market text) returns void language sql
begin atomic
    insert into practice.desks values (at_address, who, nullif(to_market, ''))
    on conflict (address) do update set user_code = excluded.user_code, market = excluded.market;
end;

-- A desk signs in, as the user may. Only this seats a desk.
create function practice.sign_in(at_address inet, who text) returns void language plpgsql as $$
begin
    perform practice.sender(who);
    perform practice.seat(at_address, who, null);
end $$;

-- A desk enters a market where it sits, as its user there. One whose seat was freed holds none, and stays unseated:
-- the operator's close or block may have been served before this record, however much earlier it came.
create function practice.enter_market(at_address inet, who text, to_market text) returns void language plpgsql as $$
begin
    perform practice.sender(who);
    update practice.desks set market = to_market where address = at_address and user_code = who;
    perform practice.refuse_if(not found, 8);
end $$;

-- A desk leaves a market where it sits. One whose seat was freed stays unseated: the operator's close or block may
-- have been served before this record, however much earlier it came.
create function practice.leave_market(at_address inet, who text) returns void language plpgsql as $$
begin
    perform practice.sender(who);
    update practice.desks set market = null where address = at_address and user_code = who;
end $$;

create function practice.sign_out(at_address inet) returns void language sql
begin atomic
    delete from practice.desks where address = at_address;
end;

-- The operator ends the desks of a user, or every desk, and frees their seats. Each hears the datagram at the address
-- where it sat, since by the time it leaves no seat is left to find the desk by.
create function practice.unseat(datagram text, who text default null) returns void language plpgsql as $$
declare
    seat inet;
begin
    for seat in delete from practice.desks where user_code = coalesce(who, user_code) returning address loop
        perform practice.announce(datagram, 1, '@' || host(seat));
    end loop;
end $$;
