-- The part of the practice market that does not depend on the day.

insert into tmv_casas values
    ('12', 'ALTAMAR', 'Altamar Valores, S.A.', 'L', '12', 1, '01', 'S', 'C', 'S'),
    ('14', 'CEIBA', 'Casa de Bolsa La Ceiba, S.A.', 'L', '14', 1, '01', 'N', 'C', 'S'),
    ('16', 'MIRADOR', 'Mirador Bursátil, S.A.', 'L', '16', 1, '01', 'S', 'C', 'S'),
    ('18', 'OCASO', 'Corredores del Ocaso, S.A.', 'L', null, null, null, 'N', 'C', 'N'),
    ('20', 'ISTMO', 'Istmo Capital, Operador Remoto', 'R', '20', 1, '01', 'S', 'C', 'S'),
    ('99', 'BOLSA', 'Bolsa de Práctica', 'L', null, null, null, 'N', 'B', 'S');

create temporary table groups (code, name, module, access) on commit drop as values
    ('OPE', 'Operadores', 'O', 'C'),
    ('CON', 'Consulta de casa', 'O', 'O'),
    ('REG', 'Registro de casa', 'O', 'R'),
    ('ADM', 'Administradores', 'A', 'C'),
    ('MON', 'Monitoreo', 'A', 'O'),
    ('AUD', 'Auditoría', 'A', 'R'),
    ('SIN', 'Sin rol', null, null);
insert into seg_grupo select code, name from groups;
insert into ttr_grupo_rol select code, module, access from groups;

create temporary table users (code, name, house, agent, grp, note) on commit drop as values
    ('OPER12', 'Ana Portillo', '12', '121', 'OPE', 'operator of house 12'),
    ('OPER14', 'Carlos Menjívar', '14', '141', 'OPE', 'operator of house 14'),
    ('OPER16', 'Elena Quintanilla', '16', '161', 'OPE', 'operator of house 16'),
    ('REMOTO20', 'Gabriel Arosemena', '20', '201', 'OPE', 'operator of the remote house 20'),
    ('OPER12B', 'Bruno Escobar', '12', '122', 'OPE', 'second operator of house 12'),
    ('OPER14B', 'Diana Rivas', '14', '142', 'OPE', 'second operator of house 14'),
    ('CONSULTA12', 'Hilda Navarro', '12', '123', 'CON', 'house 12, access O'),
    ('REGISTRO12', 'Iván Solano', '12', '124', 'REG', 'house 12, access R'),
    ('ADMIN', 'Julia Cáceres', '99', '991', 'ADM', 'administrator of the exchange'),
    ('MONITOR', 'Luis Peña', '99', '992', 'MON', 'exchange, access O'),
    ('AUDITOR', 'Marta Ibarra', '99', '993', 'AUD', 'exchange, access R'),
    ('LIMITADO12', 'Nora Campos', '12', '125', 'OPE', 'no right but the guarantee'),
    ('SINGARANTIA12', 'Óscar Duarte', '12', '126', 'OPE', 'guarantee expired'),
    ('VENCIDA12', 'Paula Reyes', '12', '127', 'OPE', 'password expired'),
    ('CAMBIO12', 'Raúl Molina', '12', '128', 'OPE', 'must change the password'),
    ('INACTIVO12', 'Sara Lemus', '12', '129', 'OPE', 'inactive'),
    ('SINROL12', 'Tomás Aguilar', '12', '120', 'SIN', 'group without module or access');

-- A desk judges expiry by its own date, which a practice clock may lag by years: hence the long validities.
insert into seg_usuario
select code, name, house, agent, grp, '2020-01-15', '2099-12-31', 3650, 'N', 'A' from users;
insert into ttr_habil_tiex select house, code, agent, 'S', 'S', 'S', 'S', 'S' from users;
insert into practice.first_passwords select code, 'practica1', note from users;
select practice.set_password(code, password) from practice.first_passwords;

update ttr_habil_tiex set ttr_titex1 = 'N', ttr_titex2 = 'N', ttr_repacc = 'N', ttr_negafp = 'N'
where ttr_codusu = 'LIMITADO12';
update ttr_habil_tiex set ttr_opegar = 'N' where ttr_codusu = 'SINGARANTIA12';
update seg_usuario set seg_feccam = '2020-04-15' where seg_codusu = 'VENCIDA12';
update seg_usuario set seg_camclv = 'S' where seg_codusu = 'CAMBIO12';
update seg_usuario set seg_estado = 'I' where seg_codusu = 'INACTIVO12';

insert into tmv_clientes values
    ('01', 'CUENTA PROPIA', 'S'),
    ('02', 'ADMINISTRACION DE CARTERA', 'S'),
    ('03', 'USO INTERNO', 'N'),
    ('04', 'FONDOS DE PENSIONES', 'S'),
    ('05', 'ASEGURADORAS', 'S'),
    ('06', 'BANCOS', 'S'),
    ('07', 'FONDOS DE INVERSION ABIERTOS', 'S'),
    ('30', 'PERSONAS NATURALES', 'S'),
    ('31', 'EMPRESAS', 'S'),
    ('32', 'NO RESIDENTES', 'N'),
    ('40', 'FONDOS DE INVERSION CERRADOS', 'S'),
    ('41', 'FONDOS INMOBILIARIOS', 'S');

-- Every house has the same nine clients. An account without a holder is held by the house.
create temporary table accounts on commit drop as
select house, house || suffix as client, sector, coalesce(holder, house) as holder, number, type, preferred
from unnest(array['12', '14', '16', '20']) house, (values
    ('0001', '30', null, 1001, '03', 'S'),
    ('0001', '30', null, 1002, '03', 'N'),
    ('0002', '01', null, 1, '01', 'S'),
    ('0003', '02', null, 2001, '02', 'S'),
    ('0004', '04', '2101', 4001, '01', 'S'),
    ('0005', '07', '1304', 7001, '01', 'S'),
    ('0006', '31', null, 3101, '03', 'S'),
    ('0007', '40', null, 4002, '03', 'S'),
    ('0008', '05', '2201', 5001, '01', 'S'),
    ('0009', '32', null, 3201, '03', 'S')
) a (suffix, sector, holder, number, type, preferred);

insert into ttr_inform_cli select distinct house, client, sector from accounts order by client;
insert into ttr_cuenta_cli select house, client, holder, number, type, preferred from accounts;
insert into ttr_comisi_cli
select ttr_codcas, ttr_codcli, market, case ttr_codclb when '01' then 0 else 0.25 end,
    case ttr_codclb when '01' then 0 else 0.5 end
from ttr_inform_cli, unnest(array['p', '1', 's', '2', 'r']) market;
