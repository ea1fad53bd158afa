-- For the plant's DBA: the archive of the ante-mortem documents in the plant's Oracle database
-- (12c or later), as plantdb creates it on SQLite and PostgreSQL. Run as VORTA_PEC's owner.
--
-- Every document the module produced, as the inspection received it: the day and the filters,
-- when (the server's SYSDATE) and by whom, the pages and lots, the SHA-256 of the bytes and of
-- what the document says (its rows and filters), and the bytes. A record is only ever added: the
-- role VORTA_USER may only add and read records, and a trigger refuses changing or removing one.

CREATE TABLE VORTA_PEC.DOCUMENTO_ANTE_MORTEM (
  ID_DOCUMENTO         NUMBER(18) GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  DATA_ABATE           DATE NOT NULL,
  CODIGO_EMPRESA       NUMBER(10) NOT NULL,
  ORDENACAO            NUMBER(1) NOT NULL,
  OCULTAR_TEMPO_VIAGEM NUMBER(1) NOT NULL CHECK (OCULTAR_TEMPO_VIAGEM IN (0, 1)),
  GERADO_EM            DATE NOT NULL,
  GERADO_POR           VARCHAR2(128 CHAR) NOT NULL,
  ESTACAO              VARCHAR2(255 CHAR) NOT NULL,
  VERSAO_MODULO        VARCHAR2(32 CHAR) NOT NULL,
  PAGINAS              NUMBER(10) NOT NULL,
  LOTES                NUMBER(10) NOT NULL,
  SHA256_DOCUMENTO     CHAR(64) NOT NULL,
  SHA256_CONTEUDO      CHAR(64) NOT NULL,
  DOCUMENTO            BLOB NOT NULL,
  ASSINADO             NUMBER(1) DEFAULT 0 NOT NULL CHECK (ASSINADO IN (0, 1)),
  ASSINANTE            VARCHAR2(255 CHAR)
);
CREATE INDEX VORTA_PEC.IX_DOCUMENTO_ANTE_MORTEM_DIA ON VORTA_PEC.DOCUMENTO_ANTE_MORTEM (DATA_ABATE, CODIGO_EMPRESA);
CREATE INDEX VORTA_PEC.IX_DOCUMENTO_ANTE_MORTEM_SHA256 ON VORTA_PEC.DOCUMENTO_ANTE_MORTEM (SHA256_DOCUMENTO);

CREATE OR REPLACE TRIGGER VORTA_PEC.TR_DOCUMENTO_ANTE_MORTEM_ALTERADO
  BEFORE UPDATE OR DELETE ON VORTA_PEC.DOCUMENTO_ANTE_MORTEM
BEGIN
  RAISE_APPLICATION_ERROR(-20001, 'um documento arquivado não pode ser alterado nem excluído');
END;
/

GRANT SELECT, INSERT ON VORTA_PEC.DOCUMENTO_ANTE_MORTEM TO VORTA_USER;
