#include "support/erx_models.h"

#include "engine/core/strings.h"

namespace qv {

ErxFile ErxSmallModel(int32_t database, int32_t version) {
    using namespace erx;
    const std::string target = database == 173 ? "\"TD_SY\"" : "\"TD_OR\"";
    ErxFile file;
    file.Option("DO_TD", database).Option("DO_TV", version);
    file.Text(100, "Who buys").Text(700, "@VALUE > 0");
    file.Rows(kErwinEntitySection, {"1,10,\"ET_IE\",\"Customer\",0,100", "1,11,\"ET_IE\",\"Order\",0,0"});
    file.Rows(kErwinEauSection, {
                                    "1,101,0,\"RT_OA\",\"cust_id\",10,\"ET_IE\",1,0,0,\"AT_PK\",\"\",1,501",
                                    "1,102,0,\"RT_OA\",\"name\",10,\"ET_IE\",2,0,0,\"AT_NK\",\"\",2,0",
                                    "1,111,0,\"RT_OA\",\"order_id\",11,\"ET_IE\",1,0,0,\"AT_PK\",\"\",1,0",
                                    "1,101,300,\"RT_NI\",\"cust_id\",11,\"ET_IE\",2,0,0,\"AT_NK\",\"\",2,501",
                                });
    file.Rows(kErwinRelationshipSection,
              {"1,300,\"RT_NI\",10,\"ET_IE\",11,\"ET_IE\",0,\"places\",\"DR_SN\",\"UR_SN\",\"CT_PR\",\"NR_NN\""});
    file.Rows(kRelPhysPropSection, {StrCat("1,300,\"RT_NI\",", target, ",\"FK_ORDER_CUST\"")});
    file.Rows(kDomainSection, {"1,500,\"DT_STR\",\"String\",0,0,0", "1,501,\"DT_USR\",\"Code\",500,0,1"});
    file.Rows(kDomainPropValueSection,
              {
                  StrCat("1,500,\"DT_STR\",", target, ",\"CD_TYP\",0,0,0,0,\"VARCHAR2(20)\",0"),
                  StrCat("1,501,\"DT_USR\",", target, ",\"CD_NUL\",0,0,1,0,\"\",0"),
                  StrCat("1,501,\"DT_USR\",", target, ",\"CD_VAL\",0,0,0,600,\"\",0"),
              });
    file.Rows(kCsValidationRuleSection, {"1,600,\"VR_SVR\",\"Positive\",0,700,0,\"\""});
    file.Rows(kCsValidValuesSection, {"1,600,\"VR_SVR\",\"M\",0,\"Male\"", "1,600,\"VR_SVR\",\"F\",0,\"\""});
    file.Rows(kSubjectSection, {"1,1,\"Main\",0,\"Ann\",0,0"});
    file.Rows(kDisplaySection, {"1,1,2,0,\"Display1\",0,\"\",0,0,0,0,0,0,0,0,0,0,0,\"\",\"\""});
    return file;
}

}  // namespace qv
