-- VORTA: the system's own tables (session hand-over, configuration, role, language settings,
-- server clock, error-message rules).

-- Connection parameters the host leaves for the module ("*BDE*" + parameter name). Each row
-- belongs to the connection that wrote it (SESSAO, vorta_userenv_sessionid()), as a session's
-- own rows in the plant's server: concurrent hosts never read each other's rows.
CREATE TABLE VORTA.VORTA_SESSION (
  NAME    TEXT NOT NULL,
  C_VALUE TEXT,
  N_VALUE NUMERIC,
  SESSAO  TEXT
);

CREATE TABLE VORTA.CONFIG_VORTA (
  ID_CONFIG INTEGER PRIMARY KEY,
  DESCRICAO TEXT NOT NULL
);
INSERT INTO VORTA.CONFIG_VORTA (ID_CONFIG, DESCRICAO) VALUES (1, 'CONFIGURAÇÃO DA PLANTA');

-- Role passwords, kept as Argon2id strings (cost and salt inside); written from the environment
-- at creation.
CREATE TABLE VORTA.ROLE_SENHA (
  ROLE TEXT PRIMARY KEY,
  HASH TEXT NOT NULL
);

-- The database's own language settings; a session replaces them with SET_NLS_PARAMETERS.
CREATE TABLE VORTA.NLS_PARAMETROS (
  PARAMETRO TEXT PRIMARY KEY,
  VALOR     TEXT NOT NULL
);
INSERT INTO VORTA.NLS_PARAMETROS (PARAMETRO, VALOR) VALUES ('NLS_DATE_FORMAT', 'DD/MM/YYYY');

-- The server's clock is this computer's clock moved by this many seconds.
CREATE TABLE VORTA.RELOGIO_SERVIDOR (
  DESLOCAMENTO_SEGUNDOS INTEGER NOT NULL
);
INSERT INTO VORTA.RELOGIO_SERVIDOR (DESLOCAMENTO_SEGUNDOS) VALUES (0);

-- Error-message translation: the first rule (by ORDEM) whose PADRAO occurs in the raw message
-- gives the text shown to the user (several lines, or none at all); otherwise the raw message.
CREATE TABLE VORTA.ERRO_MENSAGEM (
  ORDEM    INTEGER PRIMARY KEY,
  PADRAO   TEXT NOT NULL,
  MENSAGEM TEXT NOT NULL
);
INSERT INTO VORTA.ERRO_MENSAGEM (ORDEM, PADRAO, MENSAGEM) VALUES
  (10, 'ORA-00001', 'Registro já cadastrado: já existe um registro com estes dados.'),
  (11, 'UNIQUE constraint failed', 'Registro já cadastrado: já existe um registro com estes dados.'),
  (20, 'ORA-02292', 'Este registro não pode ser excluído porque possui registros dependentes.'),
  (21, 'ORA-02291', 'Registro relacionado não encontrado: verifique os códigos informados.'),
  (22, 'FOREIGN KEY constraint failed', 'Registro relacionado não encontrado ou com registros dependentes.'),
  (30, 'ORA-01400', 'Campo obrigatório não informado.'),
  (31, 'NOT NULL constraint failed', 'Campo obrigatório não informado.'),
  (40, 'ORA-12541', 'A conexão com o banco de dados foi perdida.' || char(10) || 'Feche o sistema e entre novamente.'),
  (41, 'ORA-03113', 'A conexão com o banco de dados foi perdida.' || char(10) || 'Feche o sistema e entre novamente.'),
  (42, 'ORA-03114', 'A conexão com o banco de dados foi perdida.' || char(10) || 'Feche o sistema e entre novamente.'),
  (50, 'ORA-00054', 'O registro está sendo alterado por outro usuário.' || char(10) || 'Tente novamente em instantes.'),
  (51, 'database is locked', 'O banco de dados está ocupado por outro usuário.' || char(10) || 'Tente novamente em instantes.'),
  (60, 'ORA-01979', 'Senha de acesso ao banco de dados inválida.' || char(10) || 'Por favor, contacte o Setor de T.I.'),
  -- A cancelled operation: the user asked for it, nothing to say.
  (70, 'ORA-01013', '');
