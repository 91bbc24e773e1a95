-- Parameters, colours, holidays and code lists.

insert into ttr_ip_server values ('127.0.0.1', 52125, 5000, 52120, 52121, 52122);

insert into ttr_parametros (ttr_parmer, ttr_tippar, ttr_parca1)
select 'O', unnest(array['VM', 'PC', 'PP', 'SC', 'SP', 'SR', 'TN', 'HT']), 'S'
union all
select 'R', unnest(array['VM', 'PA']), 'S';

insert into ttr_parametros (ttr_parmer, ttr_tippar, ttr_parnu1, ttr_parnu2) values
    ('O', 'T1', 0, 5),
    ('O', 'T2', 0, 3),
    ('O', 'TC', 0, 3),
    ('O', 'TP', 0, 3),
    ('O', 'TR', 1, 5),
    ('O', 'CF', 10000, null),
    ('O', 'PF', 15000, null),
    ('O', 'RF', 20000, null),
    ('O', 'CV', 1000, null),
    ('O', 'PV', 1500, null),
    ('O', 'RV', 2000, null),
    ('O', 'IP', 1, null),
    ('O', 'MP', 50, null),
    ('R', 'RA', 2, 45),
    ('R', 'T3', 0, 2),
    ('R', 'PR', 5000, null),
    ('R', 'IP', 1, null),
    ('R', 'MP', 50, null);

-- Blue, green, red. Only the codes whose built-in default reads badly.
insert into ttr_para_color values
    ('O', 'F3', 'H0050B0'),
    ('O', 'F6', 'H007000'),
    ('R', 'E1', 'H800000');

insert into tmv_d_feriados
select d, m, y
from generate_series(2020, 2070) y, (values (1, 1), (19, 3), (1, 5), (15, 9), (2, 11), (25, 12)) holiday (d, m);

insert into tmv_tpo_period values
    ('0', 'SIN PERIODO'),
    ('1', 'MENSUAL'),
    ('3', 'TRIMESTRAL'),
    ('6', 'SEMESTRAL'),
    ('12', 'ANUAL');

insert into tmv_emisores values
    (1, 'TESORERIA NACIONAL', 'A'),
    (2, 'BANCO DEL LITORAL', 'A'),
    (3, 'CEMENTOS DEL VALLE', 'A'),
    (4, 'ENERGIA DEL VOLCAN', 'A'),
    (5, 'TELEFONOS DEL SUR', 'A'),
    (6, 'REPUBLICA DE ULTRAMAR', 'A'),
    (7, 'PUERTO NUEVO', 'A'),
    (8, 'TEXTILES LA RUECA', 'I');

insert into ttr_emision_blq values ('BLOQUEADA---', 'BLOQUEADA', '---');
