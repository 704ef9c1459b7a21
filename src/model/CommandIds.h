/*
 * Lists the command mnemonics so that each one's array position is its command id, and resolves
 * mnemonics to ids at compile time. CmdId walks the array during constant evaluation. A failed
 * search reaches a throw, which is not allowed in a constant expression, so an unknown name
 * becomes a compile error instead of a runtime id. The cmd namespace and CommandTable both build
 * on this array and count.
 */
#pragma once
// The camera's command mnemonics in the order that gives each its command id, and the lookup of
// a mnemonic's id at compile time: code names a command by its mnemonic, and a name that is no
// command does not compile.

#include <string_view>

namespace tx {

// Fixes the array size, and through CommandTable::kCount the size of the table built from it.
inline constexpr int kCommandCount = 570;

// clang-format off
inline constexpr std::string_view kMnemonics[kCommandCount] = {
    /*   0 */ "EB", "ST", "HP", "VN", "MD", "UD", "DVW", "ERRER", "CRS00", "EM",
    /*  10 */ "PE", "TRGOP", "TM", "STRG", "TO", "TI", "TA", "TD", "LS0", "LS1",
    /*  20 */ "LS2", "LI0", "LI1", "LI2", "PGDEV", "PGL0", "PGL1", "PGL2", "PGL3", "PGST0",
    /*  30 */ "PGST1", "PGST2", "PGST3", "PGEN0", "PGEN1", "PGEN2", "PGEN3", "PGRPT0", "PGRPT1", "PGRPT2",
    /*  40 */ "PGRPT3", "PGCM0", "PGCM1", "PGCM2", "PGCM3", "PGSM0", "PGSM1", "PGSM2", "PGSM3", "ND0IN1",
    /*  50 */ "ND1IN1", "ND0IN2", "ND1IN2", "PGIN0", "PGIN1", "PGIN2", "PGIN3", "PGINV0", "PGINV1", "PGINV2",
    /*  60 */ "PGINV3", "ND0INV1", "ND0INV2", "ND1INV1", "ND1INV2", "MLI", "MLZ", "MLF", "BA", "OFL",
    /*  70 */ "HTL", "OFC", "WTC", "TAGM", "AR", "GA", "FGA", "GJUT2", "GJUT3", "GJUT4",
    /*  80 */ "AGC", "AGRS", "AGCF", "AGCGA", "AGCGI", "PGR", "PGB", "BL", "BOF", "BL2",
    /*  90 */ "BL3", "BL4", "BLR1", "BLB1", "BLR2", "BLB2", "BLR3", "BLB3", "BLR4", "BLB4",
    /* 100 */ "PGS", "PGR2", "PGB2", "PGR3", "PGB3", "PGR4", "PGB4", "AWB", "AWRS", "AWA",
    /* 110 */ "WBRS", "ABA", "BBRS", "ASC", "ASRS", "ASCEA", "ASCEI", "LUTC", "GMA", "LUTSR",
    /* 120 */ "LUTSG", "LUTSB", "LUTR", "LUTG", "LUTB", "TPN", "BMW", "AIC", "AIS", "DIREF",
    /* 130 */ "SDM", "SDCM", "RS", "SDRS", "HB", "VB", "BMRCW", "BMTHW", "BMPXW", "BMPYW",
    /* 140 */ "TMP0", "NR", "ALCA", "ALCLR", "ALCLMR", "ALCLML", "ALCLL", "ALCMLR", "ALCMLMR", "ALCMLML",
    /* 150 */ "ALCMLL", "ALCMHR", "ALCMHMR", "ALCMHML", "ALCMHL", "ALCHR", "ALCHMR", "ALCHML", "ALCHL", "AWBA",
    /* 160 */ "AWBLR", "AWBLMR", "AWBLML", "AWBLL", "AWBMLR", "AWBMLMR", "AWBMLML", "AWBMLL", "AWBMHR", "AWBMHMR",
    /* 170 */ "AWBMHML", "AWBMHL", "AWBHR", "AWBHMR", "AWBHML", "AWBHL", "VSM", "CSQI", "SQR", "SQF",
    /* 180 */ "SQNI", "SQW", "SQH", "SQOX", "SQOY", "SQGA", "SQPE", "SQHB", "SQVB", "SQLUT",
    /* 190 */ "SQBL", "SQPGR", "SQPGB", "SQF1", "SQF2", "SQF3", "SQF4", "SQF5", "SQF6", "SQF7",
    /* 200 */ "SQF8", "SQF9", "SQF10", "SQNI1", "SQNI2", "SQNI3", "SQNI4", "SQNI5", "SQNI6", "SQNI7",
    /* 210 */ "SQNI8", "SQNI9", "SQNI10", "SQW1", "SQW2", "SQW3", "SQW4", "SQW5", "SQW6", "SQW7",
    /* 220 */ "SQW8", "SQW9", "SQW10", "SQH1", "SQH2", "SQH3", "SQH4", "SQH5", "SQH6", "SQH7",
    /* 230 */ "SQH8", "SQH9", "SQH10", "SQOX1", "SQOX2", "SQOX3", "SQOX4", "SQOX5", "SQOX6", "SQOX7",
    /* 240 */ "SQOX8", "SQOX9", "SQOX10", "SQOY1", "SQOY2", "SQOY3", "SQOY4", "SQOY5", "SQOY6", "SQOY7",
    /* 250 */ "SQOY8", "SQOY9", "SQOY10", "SQGA1", "SQGA2", "SQGA3", "SQGA4", "SQGA5", "SQGA6", "SQGA7",
    /* 260 */ "SQGA8", "SQGA9", "SQGA10", "SQPE1", "SQPE2", "SQPE3", "SQPE4", "SQPE5", "SQPE6", "SQPE7",
    /* 270 */ "SQPE8", "SQPE9", "SQPE10", "SQHB1", "SQHB2", "SQHB3", "SQHB4", "SQHB5", "SQHB6", "SQHB7",
    /* 280 */ "SQHB8", "SQHB9", "SQHB10", "SQVB1", "SQVB2", "SQVB3", "SQVB4", "SQVB5", "SQVB6", "SQVB7",
    /* 290 */ "SQVB8", "SQVB9", "SQVB10", "SQLUT1", "SQLUT2", "SQLUT3", "SQLUT4", "SQLUT5", "SQLUT6", "SQLUT7",
    /* 300 */ "SQLUT8", "SQLUT9", "SQLUT10", "SQBL1", "SQBL2", "SQBL3", "SQBL4", "SQBL5", "SQBL6", "SQBL7",
    /* 310 */ "SQBL8", "SQBL9", "SQBL10", "SQPGR1", "SQPGR2", "SQPGR3", "SQPGR4", "SQPGR5", "SQPGR6", "SQPGR7",
    /* 320 */ "SQPGR8", "SQPGR9", "SQPGR10", "SQPGB1", "SQPGB2", "SQPGB3", "SQPGB4", "SQPGB5", "SQPGB6", "SQPGB7",
    /* 330 */ "SQPGB8", "SQPGB9", "SQPGB10", "SQIDX", "SQRST", "SQLUT", "CLCF", "BNUM", "VPB", "SQMD",
    /* 340 */ "SQSM", "SQSS", "SQSL", "HES", "HKS", "SBS", "SPO", "BGOE", "BLKHO", "LD",
    /* 350 */ "SA", "EA", "SA00", "ULCK", "ID", "MD00", "BDRT", "FPVN", "GA01", "GA02",
    /* 360 */ "GA03", "GA04", "FBMRCB", "FBMTHB", "FBMPXB", "FBMPYB", "FBMRCW", "FBMTHW", "FBMPXW", "FBMPYW",
    /* 370 */ "UPPW", "UPBA", "UPBS", "UPIN", "UPFS", "UPFC", "UPSD", "UPWF", "BAS00", "EHC",
    /* 380 */ "INTR", "IWBC", "FDP00", "CHAR", "IRRG", "ISC", "ISL", "ALCS", "FGAF", "GF2",
    /* 390 */ "GF3", "GF4", "PGRF", "PGBF", "PGFR2", "PGFB2", "PGFR3", "PGFB3", "PGFR4", "PGFB4",
    /* 400 */ "BLF2", "BLF3", "BLF4", "BLFR1", "BLFB1", "BLFR2", "BLFB2", "BLFR3", "BLFB3", "BLFR4",
    /* 410 */ "BLFB4", "AWAF", "WBRFS", "ABAF", "BBRFS", "TRSW", "TRUR", "TRUGR", "TRUGB", "TRUB",
    /* 420 */ "TRLR", "TRLGR", "TRLGB", "TRLB", "TRUM", "TRLM", "TATB", "TATBR", "BAG", "ATM",
    /* 430 */ "FFK", "ATLA", "ATLI", "WEHL", "WEHH", "WEVL", "WEVH", "BOCMD", "BOCM1", "BOCM2",
    /* 440 */ "BOCM3", "BOCM4", "DCMT", "DCMP", "TPHS", "TPWV", "DPS", "ADB", "DBSTA1", "DBSTO1",
    /* 450 */ "DBSTA2", "DBSTO2", "BLF", "FGAFA", "BLLE", "BLL1", "BLL2", "BLL3", "BLL4", "BLL5",
    /* 460 */ "BLL6", "BLL7", "BLL8", "BLL9", "BLL10", "BLL11", "BLL12", "BLCE", "BLC1", "BLC2",
    /* 470 */ "BLC3", "BLC4", "BLC5", "BLC6", "BLC7", "BLC8", "BLC9", "BLC10", "BLC11", "BLC12",
    /* 480 */ "DSNUVC", "DSNUVD", "DSNUHC", "DSNUHD", "FAS", "BLTMP", "ALCST", "FBNUM", "FBBNUM", "FSV",
    /* 490 */ "FDEC", "XMLVR", "HKP", "FWP1R", "FWP1B", "FWP2R", "FWP2B", "FWP3R", "FWP3B", "PHADJ",
    /* 500 */ "BODC", "BDC", "BDCR1", "BDCB1", "FGFA", "ABALL", "AWBS", "AWBSU", "TEMPF", "SMRW1",
    /* 510 */ "SMRW2", "SMRW3", "SMRW4", "SMRH1", "SMRH2", "SMRH3", "SMRH4", "SMROX1", "SMROX2", "SMROX3",
    /* 520 */ "SMROX4", "SMROY1", "SMROY2", "SMROY3", "SMROY4", "SMROH1", "SMROH2", "SMROH3", "SMROH4", "SMROV1",
    /* 530 */ "SMROV2", "SMROV3", "SMROV4", "PLC", "PLS", "PIS", "PIP", "PLI", "PLA", "PCV",
    /* 540 */ "PLSI", "PLSA", "PLSL", "PIAT", "PIPC", "ARMIN", "PEMIN", "CE0", "CR0", "CV0",
    /* 550 */ "CE1", "CR1", "CV1", "CE2", "CR2", "CV2", "USC0", "USC1", "SDT", "FGAA",
    /* 560 */ "FGAD", "PGRF", "PGBF", "PGGRF", "PGGBF", "BOF", "BLFR", "BLFB", "BLFGR", "BLFGB",
};
// clang-format on

// The id of `mnemonic`; `occurrence` 2 picks the second of the four mnemonics that stand twice
// (BOF, SQLUT, PGRF, PGBF). An unknown mnemonic fails to compile.
consteval int CmdId(std::string_view mnemonic, int occurrence = 1) {
    // A linear scan is fine here, since it runs only during compilation.
    for (int id = 0; id < kCommandCount; ++id) {
        // occurrence is decremented only on a match, thanks to the short-circuit. CmdId("BOF")
        // returns 88 at the first match, and CmdId("BOF", 2) passes 88 and returns 565. SQLUT
        // gives 189 and 335, PGRF 392 and 561, PGBF 393 and 562. An occurrence of 0 or less never
        // reaches zero, nor does 3 for a doubled name, so those calls fail to compile like an
        // unknown name.
        if (kMnemonics[id] == mnemonic && --occurrence == 0) {
            return id;
        }
    }
    // Reached only when no match remains. In a consteval function this makes the call ill-formed,
    // so it surfaces as a compile error.
    throw "no such command mnemonic";
}

}  // namespace tx
