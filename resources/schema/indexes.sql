-- Look-ups of the master-data renames and delete checks: every table that grows
-- with the years and names a warehouse, staff member, supplier, customer or
-- goods item gets an index on that name, so a rename or a delete check reads
-- only the rows of that name. Created with a new database and added at start to
-- a database of the current version that lacks them.
CREATE INDEX IF NOT EXISTS ix_rkd_shck ON rkd (shck);
CREATE INDEX IF NOT EXISTS ix_rkd_jsr ON rkd (jsr);
CREATE INDEX IF NOT EXISTS ix_rkd_ghs ON rkd (ghs);
CREATE INDEX IF NOT EXISTS ix_rkinfo_ck ON rkinfo (ck);
CREATE INDEX IF NOT EXISTS ix_rkinfo_jsr ON rkinfo (jsr);
CREATE INDEX IF NOT EXISTS ix_spzhd_ck ON spzhd (ck);
CREATE INDEX IF NOT EXISTS ix_spzhd_jsr ON spzhd (jsr);
CREATE INDEX IF NOT EXISTS ix_spch_ghs ON spch (ghs);
CREATE INDEX IF NOT EXISTS ix_sprkinfo_ghs ON sprkinfo (ghs);
CREATE INDEX IF NOT EXISTS ix_ghsyfkinfo_ghs ON ghsyfkinfo (ghs);
CREATE INDEX IF NOT EXISTS ix_ghsyfkinfo_jsr ON ghsyfkinfo (jsr);
CREATE INDEX IF NOT EXISTS ix_xsd_chck ON xsd (chck);
CREATE INDEX IF NOT EXISTS ix_xsd_jsr ON xsd (jsr);
CREATE INDEX IF NOT EXISTS ix_xsd_kh ON xsd (kh);
CREATE INDEX IF NOT EXISTS ix_xsinfo_chck ON xsinfo (chck);
CREATE INDEX IF NOT EXISTS ix_xsinfo_jsr ON xsinfo (jsr);
CREATE INDEX IF NOT EXISTS ix_xsinfo_ghs ON xsinfo (ghs);
CREATE INDEX IF NOT EXISTS ix_xsjl_chck ON xsjl (chck);
CREATE INDEX IF NOT EXISTS ix_xsjl_jsr ON xsjl (jsr);
CREATE INDEX IF NOT EXISTS ix_xsjl_ghs ON xsjl (ghs);
CREATE INDEX IF NOT EXISTS ix_xsjl_goods ON xsjl (spmc, xhgg, ys);
CREATE INDEX IF NOT EXISTS ix_xsspinfo_chck ON xsspinfo (chck);
CREATE INDEX IF NOT EXISTS ix_xsspinfo_jsr ON xsspinfo (jsr);
CREATE INDEX IF NOT EXISTS ix_xsspinfo_kh ON xsspinfo (kh);
CREATE INDEX IF NOT EXISTS ix_xsspinfo_goods ON xsspinfo (spmc, xhgg, ys);
CREATE INDEX IF NOT EXISTS ix_ygz_tc_info_chck ON ygz_tc_info (chck);
CREATE INDEX IF NOT EXISTS ix_ygz_tc_info_kh ON ygz_tc_info (kh);
CREATE INDEX IF NOT EXISTS ix_khyskinfo_kh ON khyskinfo (kh);
CREATE INDEX IF NOT EXISTS ix_khyskinfo_jsr ON khyskinfo (jsr);
-- The goods queries and the statements: the journal rows of one side over a period.
CREATE INDEX IF NOT EXISTS ix_spzhd_bj_kdrq ON spzhd (bj, kdrq);
-- The goods sales detail: the journal's lines in date and number order as
-- written, each with its side, so the list's first rows need no sort.
CREATE INDEX IF NOT EXISTS ix_spzhd_kdrq_djh ON spzhd (kdrq, djh, ID, bj);
-- The statements' accounts: the sales and sales returns of each supplier's
-- goods and of each customer, summed from the index alone. The
-- purchase-sales-stock summary: each line table's saved quantities and
-- amounts, and the commission rows' profit, per goods item, read from the
-- index alone. Partial indexes: only a statement that names their condition
-- uses them, so no other list reads its rows in another order.
CREATE INDEX IF NOT EXISTS ix_spzhd_xs_ghs ON spzhd (ghs, zje) WHERE bj = 'xs';
CREATE INDEX IF NOT EXISTS ix_spzhd_ts_ghs ON spzhd (ghs, zje) WHERE bj = 'ts';
CREATE INDEX IF NOT EXISTS ix_spzhd_xs_kh ON spzhd (kh, zje) WHERE bj = 'xs';
CREATE INDEX IF NOT EXISTS ix_spzhd_ts_kh ON spzhd (kh, zje) WHERE bj = 'ts';
CREATE INDEX IF NOT EXISTS ix_rkinfo_saved_sums ON rkinfo (spmc, xhgg, ys, sl, zje, rkrq) WHERE rkrq <> '';
CREATE INDEX IF NOT EXISTS ix_thinfo_saved_sums ON thinfo (spmc, xhgg, ys, sl, zje, thrq) WHERE thrq <> '';
CREATE INDEX IF NOT EXISTS ix_xsinfo_saved_sums ON xsinfo (spmc, xhgg, ys, sl, zje, xsrq) WHERE xsrq <> '';
CREATE INDEX IF NOT EXISTS ix_xsthinfo_saved_sums ON xsthinfo (spmc, xhgg, ys, sl, zje, tsrq) WHERE tsrq <> '';
CREATE INDEX IF NOT EXISTS ix_ygz_tc_info_profit ON ygz_tc_info (spmc, xhgg, ys, lr) WHERE lr <> 0;
-- The account lists: the newest documents first, by date and then number, read
-- from the top of an index instead of sorting five years of documents first.
CREATE INDEX IF NOT EXISTS ix_rkd_rkrq_rkid ON rkd (rkrq, rkid);
CREATE INDEX IF NOT EXISTS ix_ghsytk_kdrq_djid ON ghsytk (kdrq, djid);
CREATE INDEX IF NOT EXISTS ix_xsd_xsrq_xsid ON xsd (xsrq, xsid);
CREATE INDEX IF NOT EXISTS ix_khyfk_kdrq_djid ON khyfk (kdrq, djid);
-- The sales rankings: over all time, every commission row's figures summed per
-- goods item, customer or salesperson from an index that holds them in the
-- ranking's groups (no row of the table read, no sort), and over a period the
-- commission rows of its days. (The commission list's searches order their
-- rows themselves, so that these do not change the order they are shown in.)
-- The goods ranking sums the commissions too, so its index holds them (an
-- index without them made SQLite read the table row of every commission row).
-- The narrower index of earlier versions is dropped when the wider one comes.
DROP INDEX IF EXISTS ix_ygz_tc_info_goods_sums;
CREATE INDEX IF NOT EXISTS ix_ygz_tc_info_goods_totals ON ygz_tc_info (spmc, xhgg, ys, sl, zje, lr, gdtcje, sjtcje, lrtcje, ztcje);
CREATE INDEX IF NOT EXISTS ix_ygz_tc_info_kh_sums ON ygz_tc_info (kh, sl, zje, lr);
CREATE INDEX IF NOT EXISTS ix_ygz_tc_info_jsr_sums ON ygz_tc_info (jsr, sl, zje, lr, gdtcje, sjtcje, lrtcje, ztcje);
CREATE INDEX IF NOT EXISTS ix_ygz_tc_info_rq ON ygz_tc_info (rq);
-- The serial-number history: the journal lines that carry serials, searched for
-- part of a serial without reading the whole journal.
CREATE INDEX IF NOT EXISTS ix_spzhd_ch ON spzhd (ch) WHERE ch <> '';
-- Goods that carry serials: the journal lines of one goods item that carried
-- serials, found without reading the goods' other lines.
CREATE INDEX IF NOT EXISTS ix_spzhd_serial_goods ON spzhd (spmc, xhgg, ys) WHERE ch <> '';
-- The same serial: the serials in stock and the sold serials by the books' rule
-- (serial_key(), a function the program gives each of its connections), so that
-- a serial is found through an index however its case and width were typed. A
-- plain sqlite3 shell reads these tables but cannot write them.
CREATE INDEX IF NOT EXISTS ix_spch_serial_key ON spch (serial_key(ch));
CREATE INDEX IF NOT EXISTS ix_xsspinfo_serial_key ON xsspinfo (serial_key(ch));
