-- The issues and titles of the practice market. Their dates are counted from the day, so they are listed anew each day.

create function practice.list_issues(today timestamp) returns void language plpgsql as $$
begin
    delete from ttr_emisiones;

    -- Fixed income in circulation. Without a maturity: individual titles.
    insert into ttr_emisiones (ttr_codtit, ttr_cserie, ttr_codemi, ttr_f_vent, ttr_tiptas, ttr_tasvig, ttr_period,
        ttr_mulkob, ttr_minkob, ttr_prcini, ttr_prcfin, ttr_prcref)
    select code, series, issuer, today + days, rate_type, rate, period, multiple, minimum, 90, 110, 100
    from (values
        ('BONO', '---', 1, 1820, 'F', 6.5, '6', 1000, 5000),
        ('LETRA', 'A', 1, 182, 'D', null, '0', 100, 1000),
        ('AMORT', 'A', 4, 728, 'F', 7, '3', 1000, 5000),
        ('EXTERNO', '---', 6, 3640, 'F', 5.25, '6', 1000, 5000),
        ('BLOQUEADA', '---', 7, 728, 'F', 8, '6', 1000, 5000),
        ('RETIRADA', '---', 8, 728, 'F', 8, '6', 1000, 5000),
        ('CERTI', '---', 2, null, 'F', null, '0', 1000, 5000),
        ('PAGARE', '---', 4, null, 'D', null, '0', null, null),
        ('CDN', '---', 2, null, 'F', null, '0', null, null),
        ('TESORO', '5A', 1, 1820, 'F', 6.25, '6', 1000, 5000),
        ('TESORO', '10A', 1, 3640, 'F', 7.125, '6', 1000, 5000),
        ('LITORAL', 'B', 2, 1092, 'F', 5.75, '3', 1000, 5000),
        ('VOLCAN', '3', 4, 336, 'F', 4.9, '1', 1000, 5000),
        ('DEPOSITO', '---', 2, null, 'F', null, '0', 1000, 5000)
    ) i (code, series, issuer, days, rate_type, rate, period, multiple, minimum);

    insert into ttr_emisiones (ttr_codtit, ttr_cserie, ttr_codemi, ttr_tipren, ttr_codcat, ttr_especi, ttr_mulkob,
        ttr_minkob, ttr_prcini, ttr_prcfin, ttr_prcref)
    select code, 'UN', issuer, 'V', category, form, 1, 10, price / 2, price * 2, price
    from (values
        ('ACCION', 2, '012', '2', 20),
        ('FISICA', 3, '013', '1', 20),
        ('PREFERENTE', 5, '011', '2', 20),
        ('CEMENTO', 3, '012', '2', 48),
        ('TELESUR', 5, '012', '2', 12)
    ) i (code, issuer, category, form, price);

    update ttr_emisiones set ttr_f_emis = practice.business_day(today - 364, 1);

    -- Primary placements: one of each kind for every house, whose code is the series, and two that are on the board.
    insert into ttr_emisiones (ttr_codtit, ttr_cserie, ttr_colcas, ttr_modneg, ttr_f_colo, ttr_f_emis, ttr_codemi,
        ttr_f_vent, ttr_tasvig, ttr_period, ttr_mulkob, ttr_minkob, ttr_prcini, ttr_prcfin, ttr_prcref, ttr_precio,
        ttr_dispob)
    select code, series, house, modality, practice.business_day(today, placed), practice.business_day(today, 2), 7,
        today + 1092, 6, '6', 1000, 5000, 90, 110, 100, 100, 500000
    from (
        select code, house, house, modality, placed
        from unnest(array['12', '14', '16', '20']) house, (values
            ('NUEVO', 'N', 0), ('REMATE', 'R', 0), ('PACTO', 'P', 0), ('CRUCE', 'C', 0), ('SALDO', 'N', -2),
            ('SALDOREM', 'R', -2)
        ) kind (code, modality, placed)
        union all
        values ('PUERTO', 'A', '16', 'N', 0), ('PUERTO', 'B', '16', 'R', 0)
    ) i (code, series, house, modality, placed);

    insert into ttr_emisiones (ttr_codtit, ttr_cserie, ttr_colcas, ttr_f_colo, ttr_f_emis, ttr_codemi, ttr_tipren,
        ttr_codcat, ttr_mulkob, ttr_minkob, ttr_prcini, ttr_prcfin, ttr_prcref, ttr_precio, ttr_no_tit)
    select 'ESTRENO', house, house, today, practice.business_day(today, 2), 5, 'V', '012', 1, 10, 10, 40, 20, 20, 10000
    from unnest(array['12', '14', '16', '20']) house;

    update ttr_emisiones
    set ttr_mulneg = coalesce(ttr_mulkob, 1), ttr_minneg = coalesce(ttr_minkob, 1000),
        ttr_tiptit = case when ttr_codemi in (1, 6) then 'PC' else 'P' end;
    update ttr_emisiones set ttr_tipano = 1 where ttr_codtit = 'LETRA';
    update ttr_emisiones set ttr_coloca = 'I' where ttr_codtit = 'EXTERNO';
    update ttr_emisiones set ttr_estado = 'I' where ttr_codtit = 'RETIRADA';
    update ttr_emisiones set ttr_peramo = 1, ttr_mulamo = 750, ttr_minamo = 3750 where ttr_codtit = 'AMORT';

    delete from ttr_amortiza;
    insert into ttr_amortiza select 'AMORT', 'A', today + days from unnest(array[7, 98]) days;
end $$;

create function practice.list_titles(today timestamp) returns void language plpgsql as $$
begin
    delete from tmv_tit_ind;
    insert into tmv_tit_ind
    select number, code, '---', rate, days + 28, today - 28, today + days, period, amount, house, account, '03', joint,
        minor
    from (values
        (5001, 'CERTI', 5.5, '3', 182, 50000, '12', 1001, 'N', 'N'),
        (5002, 'CERTI', 6.75, '6', 728, 80000, '12', 1001, 'N', 'N'),
        (5003, 'CERTI', 4, '1', 7, 20000, '12', 1001, 'N', 'N'),
        (5101, 'DEPOSITO', 5.1, '3', 273, 60000, '14', 1001, 'N', 'N'),
        (6001, 'PAGARE', null, '0', 91, 12345.67, '12', 1001, 'N', 'N'),
        (7001, 'CDN', 4.5, '1', 182, 25000, '12', 1001, 'N', 'N'),
        (7002, 'CDN', 4.5, '1', 182, 25000, '12', 1001, 'S', 'N'),
        (7003, 'CDN', 4.5, '1', 182, 25000, '12', 1001, 'N', 'S'),
        (7004, 'CDN', 4.5, '1', 182, 25000, '12', 9999, 'N', 'N')
    ) t (number, code, rate, period, days, amount, house, account, joint, minor);
end $$;

-- Repos of earlier days whose buying position can be sold. House 12 bought that of 903 from house 14.
create function practice.list_repo_positions(today timestamp) returns void language plpgsql as $$
begin
    delete from tmv_msreportos where tmv_numopr < 1000;
    delete from tmv_boleta where tmv_numope < 1000;
    insert into tmv_boleta
    select number, 'BONO', '---', today + due, today + 1820, market, 'E', null, house, 100000, 100.25, today - age
    from (values
        (901, 'r', '12', 7, 21),
        (902, 'r', '14', 7, 21),
        (903, 'r', '14', 7, 21),
        (904, 's', '12', 2, 21),
        (905, 'r', '12', 14, -7)
    ) b (number, market, house, age, due);
    insert into tco_boleta select tmv_numope, 'E', '30', tmv_codccc, 1001, '03' from tmv_boleta where tmv_numope < 1000;
    insert into tco_boleta_cli select tmv_numope, 'E', tmv_codccc || '0001' from tmv_boleta where tmv_numope < 1000;
    insert into tmv_msreportos values (903, 904, 'V', 'E', 'BONO', '---', '12', '30', '12', 1001, '03', today - 2);
end $$;
