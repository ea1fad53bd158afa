-- The plant's server-side logic as PL/pgSQL functions. A package's routine is the function
-- named after the package and the routine, in the package's schema (VORTA.PKG_VORTA.GET_EMPRESA
-- is vorta.pkg_vorta_get_empresa). Session state (current company, language settings) lives in
-- the session's own settings "vorta.*", so every connection has its own.

-- VORTA.PKG_VORTA.SET_EMPRESA(empresa): a whole company code, passed as a number.
CREATE FUNCTION vorta.pkg_vorta_set_empresa(empresa double precision) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF empresa IS NULL OR empresa = 'NaN'::double precision THEN
    RAISE EXCEPTION 'ORA-06502: PL/SQL: numeric or value error';
  END IF;
  PERFORM set_config('vorta.empresa', round(empresa)::bigint::text, false);
END $$;

-- VORTA.PKG_VORTA.GET_EMPRESA: the session's current company, 1 until one is set.
CREATE FUNCTION vorta.pkg_vorta_get_empresa() RETURNS bigint LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN COALESCE(NULLIF(current_setting('vorta.empresa', true), ''), '1')::bigint;
END $$;

-- VORTA.SET_NLS_PARAMETERS: the plant's Brazilian session settings.
CREATE FUNCTION vorta.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('vorta.nls_date_format', 'DD/MM/YYYY', false);
END $$;

-- TO_CHAR(date) with the session's date format: the Brazilian one after SET_NLS_PARAMETERS,
-- otherwise the database's own NLS_DATE_FORMAT.
CREATE FUNCTION vorta.to_char(valor timestamp) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  formato text := NULLIF(current_setting('vorta.nls_date_format', true), '');
BEGIN
  IF valor IS NULL THEN
    RETURN NULL;
  END IF;
  IF formato IS NULL THEN
    SELECT n.valor INTO formato FROM vorta.nls_parametros n WHERE n.parametro = 'NLS_DATE_FORMAT';
  END IF;
  -- The year of "RR" is written with two digits, as "YY" writes it.
  formato := replace(replace(upper(COALESCE(formato, 'DD-MON-RR')), 'RRRR', 'YYYY'), 'RR', 'YY');
  RETURN pg_catalog.to_char(valor, formato);
END $$;

-- SET ROLE role IDENTIFIED BY password, against the bcrypt hash kept in VORTA.ROLE_SENHA.
CREATE FUNCTION vorta.set_role(papel text, senha text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  nome text := upper(papel);
  linha vorta.role_senha%ROWTYPE;
BEGIN
  SELECT * INTO linha FROM vorta.role_senha r WHERE r.role = nome;
  IF NOT FOUND AND nome <> 'VORTA_USER' THEN
    RAISE EXCEPTION 'ORA-01919: role ''%'' does not exist', nome;
  END IF;
  IF NOT FOUND OR senha IS NULL
     OR crypt(senha, linha.hash) <> linha.hash THEN
    RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''', nome;
  END IF;
END $$;

-- SYSDATE: the server's clock moved by the offset kept in VORTA.RELOGIO_SERVIDOR, to the second.
CREATE FUNCTION vorta.sysdate() RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN date_trunc('second', clock_timestamp()::timestamp)
         + make_interval(secs => (SELECT COALESCE(SUM(deslocamento_segundos), 0) FROM vorta.relogio_servidor));
END $$;

-- VORTA.PKG_ERRO.MENSAGEM_ERRO(text): the user's text of the first rule whose pattern occurs in
-- the raw text; the raw text itself when no rule applies.
CREATE FUNCTION vorta.pkg_erro_mensagem_erro(mensagem text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  texto text;
BEGIN
  IF mensagem IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT e.mensagem INTO texto FROM vorta.erro_mensagem e
   WHERE strpos(pkg_erro_mensagem_erro.mensagem, e.padrao) > 0 ORDER BY e.ordem LIMIT 1;
  RETURN CASE WHEN FOUND THEN texto ELSE mensagem END;
END $$;

-- VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA: records the session's pending
-- inconsistencies not recorded yet.
CREATE FUNCTION vorta_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO vorta_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT p.codigo_empresa, p.data, p.chave, p.especie, p.documento, p.descricao_erro
    FROM vorta_fis.inconsistencia_contabil_pendente_sessao p
   WHERE p.id_sessao = vorta.id_sessao()
     AND NOT EXISTS (SELECT 1 FROM vorta_fis.inconsistencia_contabilizacao i
                      WHERE i.codigo_empresa IS NOT DISTINCT FROM p.codigo_empresa
                        AND i.data IS NOT DISTINCT FROM p.data
                        AND i.chave IS NOT DISTINCT FROM p.chave
                        AND i.especie IS NOT DISTINCT FROM p.especie
                        AND i.documento IS NOT DISTINCT FROM p.documento)
   ORDER BY p.ordem;
END $$;

-- VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA: the session's pending
-- inconsistencies have been reviewed.
CREATE FUNCTION vorta_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM vorta_fis.inconsistencia_contabil_pendente;
END $$;

-- The lot functions of the report.

-- PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(id_lote): the rancher named on the lot itself.
CREATE FUNCTION vorta_pec.pkg_lote_abate_nome_pecuarista_lote(id_lote integer) RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT p.nome FROM vorta_pec.lote_abate l
            JOIN vorta_pec.pecuarista p ON p.id_pecuarista = l.id_pecuarista
           WHERE l.id_lote_abate = id_lote);
END $$;

-- PKG_LOTE_ABATE.NOME_PECUARISTA(id_ordem): the rancher of the purchase order.
CREATE FUNCTION vorta_pec.pkg_lote_abate_nome_pecuarista(id_ordem integer) RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT p.nome FROM vorta_pec.ordem_compra_gado o
            JOIN vorta_pec.pecuarista p ON p.id_pecuarista = o.id_pecuarista
           WHERE o.id_ordem_compra_gado = id_ordem);
END $$;

-- The lot's rural property: its own when it names one, otherwise its order's.
CREATE FUNCTION vorta_pec.propriedade_do_lote(id_lote integer) RETURNS vorta_pec.propriedade_rural
LANGUAGE plpgsql STABLE AS $$
DECLARE
  propriedade vorta_pec.propriedade_rural%ROWTYPE;
BEGIN
  SELECT p.* INTO propriedade FROM vorta_pec.lote_abate l
    JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vorta_pec.propriedade_rural p
      ON p.id_propriedade_rural = COALESCE(l.id_propriedade_rural, o.id_propriedade_rural)
   WHERE l.id_lote_abate = id_lote;
  RETURN propriedade;
END $$;

-- PKG_LOTE_ABATE.PROPRIEDADE_RURAL_MUNICIPIO(id_lote): "property - municipality".
CREATE FUNCTION vorta_pec.pkg_lote_abate_propriedade_rural_municipio(id_lote integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  p vorta_pec.propriedade_rural := vorta_pec.propriedade_do_lote(id_lote);
BEGIN
  RETURN NULLIF(COALESCE(p.nome, '')
                || CASE WHEN p.nome IS NOT NULL AND p.municipio IS NOT NULL THEN ' - ' ELSE '' END
                || COALESCE(p.municipio, ''), '');
END $$;

-- PKG_LOTE_ABATE.PROPRIEDADE_RURAL_UF(id_lote): the property's state.
CREATE FUNCTION vorta_pec.pkg_lote_abate_propriedade_rural_uf(id_lote integer) RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (vorta_pec.propriedade_do_lote(id_lote)).uf;
END $$;

-- PKG_REGISTRO_ABATE.GTA_LOTE_ABATE(id_ordem, id_lote): the transit certificates of the order's
-- receipts whose cattle are in the lot's pens, "GTA number-series" joined by ", ".
CREATE FUNCTION vorta_pec.pkg_registro_abate_gta_lote_abate(id_ordem integer, id_lote integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT string_agg(gta, ', ' ORDER BY numero COLLATE "C", serie COLLATE "C") FROM (
            SELECT DISTINCT 'GTA ' || g.numero || '-' || g.serie gta, g.numero, g.serie
              FROM vorta_pec.gta_recebimento g
             WHERE g.id_recebimento_gado IN (
                   SELECT i.id_recebimento_gado FROM vorta_pec.lote_abate_curral c
                     JOIN vorta_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = c.id_item_recebimento_gado
                     JOIN vorta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
                    WHERE c.id_lote_abate = id_lote AND r.id_ordem_compra_gado = id_ordem)) certificados);
END $$;

-- PKG_LOTE_ABATE.CURRAIS(id_lote): the lot's pen numbers in ascending order, joined by ", ".
CREATE FUNCTION vorta_pec.pkg_lote_abate_currais(id_lote integer) RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT string_agg(numero::text, ', ' ORDER BY numero) FROM (
            SELECT DISTINCT cu.numero FROM vorta_pec.lote_abate_curral c
              JOIN vorta_pec.curral cu ON cu.id_curral = c.id_curral
             WHERE c.id_lote_abate = id_lote) currais);
END $$;

-- PKG_ESPECIE_GADO.ESPECIE_GADO(id_ordem, id_propriedade, id_lote): the kinds of cattle the
-- order brought from that property into the lot's pens, joined by ", ".
CREATE FUNCTION vorta_pec.pkg_especie_gado_especie_gado(id_ordem integer, id_propriedade integer, id_lote integer)
RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT string_agg(descricao, ', ' ORDER BY descricao COLLATE "C") FROM (
            SELECT DISTINCT e.descricao FROM vorta_pec.lote_abate_curral c
              JOIN vorta_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = c.id_item_recebimento_gado
              JOIN vorta_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
              JOIN vorta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = r.id_ordem_compra_gado
              JOIN vorta_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado
             WHERE c.id_lote_abate = id_lote AND o.id_ordem_compra_gado = id_ordem
               AND o.id_propriedade_rural = id_propriedade) especies);
END $$;
