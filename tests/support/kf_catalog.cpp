/*
 * Builds the SQL text that creates the catalog tables and their indexes, as one string for the
 * caller to run. KfCatalogDdl joins fixed pieces with the caller's prefix, and FontColumns
 * supplies the font columns that repeat within the first table. Nothing is executed or kept here.
 */
#include "support/kf_catalog.h"

#include "engine/core/strings.h"

namespace qv {
namespace {

// Every piece ends in a comma and a space, so a call must be followed by another column and can't
// close a table. For "kfd" the list starts with "kfd_fhgt smallint, ".
std::string FontColumns(std::string_view use) {
    return StrCat(use, "_fhgt smallint, ", use, "_fwgt smallint, ", use, "_fitl varchar(1), ", use,
                  "_funl varchar(1), ", use, "_fchr smallint, ", use, "_fptc smallint, ", use, "_ffce varchar(18), ");
}

}  // namespace

// The prefix goes before table names only, and index names stay bare: "own." gives "create index
// kfcattbl_key on own.kfcattbl". It is inserted as given, so it must bring its own point.
std::string KfCatalogDdl(std::string_view prefix) {
    // The tables come before the indexes that refer to them, so the statements must run in this
    // order.
    return StrCat(
        "create table ", prefix, "kfcattbl (kft_tnam varchar(129) not null, kft_tid integer, kft_ownr varchar(129), ",
        FontColumns("kfd"), FontColumns("kfh"), FontColumns("kfl"), "kft_cmnt varchar(254));\n", "create table ",
        prefix,
        "kfcatcol (kfc_tnam varchar(129) not null, kfc_tid integer, kfc_ownr varchar(129), "
        "kfc_cnam varchar(129) not null, kfc_cid smallint, kfc_labl varchar(254), kfc_lpos smallint, "
        "kfc_hdr varchar(254), kfc_hpos smallint, kfc_jtfy smallint, kfc_mask varchar(31), kfc_case smallint, "
        "kfc_hght smallint, kfc_wdth smallint, kfc_ptrn varchar(31), kfc_bmap varchar(1), kfc_init varchar(254), "
        "kfc_cmnt varchar(254), kfc_edit varchar(31), kfc_tag varchar(254));\n",
        "create table ", prefix,
        "kfcatfmt (kff_name varchar(31) not null, kff_frmt varchar(254), kff_type smallint not null, "
        "kff_cntr integer not null);\n",
        "create table ", prefix,
        "kfcatvld (kfv_name varchar(31) not null, kfv_vald varchar(254), kfv_type smallint not null, "
        "kfv_cntr integer not null, kfv_msg varchar(254));\n",
        "create table ", prefix,
        "kfcatedt (kfe_name varchar(31) not null, kfe_edit varchar(254), kfe_type smallint, kfe_cntr integer, "
        "kfe_seqn smallint, kfe_flag bigint, kfe_work varchar(33));\n",
        // The tool finds its rows by these keys.
        "create index kfcattbl_key on ", prefix, "kfcattbl (kft_tnam);\n", "create index kfcatcol_key on ", prefix,
        "kfcatcol (kfc_tnam, kfc_cnam);\n", "create index kfcatfmt_key on ", prefix, "kfcatfmt (kff_name);\n",
        "create index kfcatvld_key on ", prefix, "kfcatvld (kfv_name);\n", "create index kfcatedt_key on ", prefix,
        "kfcatedt (kfe_name, kfe_seqn);\n");
}

}  // namespace qv
