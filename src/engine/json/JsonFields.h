#pragma once
// Declares the saved fields of a plain record once, in declaration order:
//
//     struct TaskData { int logIn = 1; std::vector<int> receiveTeskAwardList; };
//     BB_JSON_FIELDS(TaskData, logIn, receiveTeskAwardList)
//
// BB_JSON_FIELDS goes at namespace scope, in the record's own namespace (it defines functions found by
// argument-dependent lookup). BB_JSON_FIELDS_IN_CLASS goes inside the class body and also reaches private
// fields. The JSON keys are the field names; the written order is the order given here.

// Expands a macro once per argument (up to several hundred arguments).
#define BB_JSON_PARENS ()
#define BB_JSON_EXPAND(...) BB_JSON_EXPAND4(BB_JSON_EXPAND4(BB_JSON_EXPAND4(BB_JSON_EXPAND4(__VA_ARGS__))))
#define BB_JSON_EXPAND4(...) BB_JSON_EXPAND3(BB_JSON_EXPAND3(BB_JSON_EXPAND3(BB_JSON_EXPAND3(__VA_ARGS__))))
#define BB_JSON_EXPAND3(...) BB_JSON_EXPAND2(BB_JSON_EXPAND2(BB_JSON_EXPAND2(BB_JSON_EXPAND2(__VA_ARGS__))))
#define BB_JSON_EXPAND2(...) BB_JSON_EXPAND1(BB_JSON_EXPAND1(BB_JSON_EXPAND1(BB_JSON_EXPAND1(__VA_ARGS__))))
#define BB_JSON_EXPAND1(...) __VA_ARGS__
#define BB_JSON_FOR_EACH(macro, ...) __VA_OPT__(BB_JSON_EXPAND(BB_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define BB_JSON_FOR_EACH_STEP(macro, first, ...)                                                             \
    macro(first) __VA_OPT__(BB_JSON_FOR_EACH_AGAIN BB_JSON_PARENS(macro, __VA_ARGS__))
#define BB_JSON_FOR_EACH_AGAIN() BB_JSON_FOR_EACH_STEP

#define BB_JSON_VISIT_FIELD(field) visit(#field, record.field);

#define BB_JSON_FIELDS_WITH(prefix, Type, ...)                                                               \
    template <class BbVisitor> prefix void BbJsonVisit(Type& record, BbVisitor&& visit) {                    \
        BB_JSON_FOR_EACH(BB_JSON_VISIT_FIELD, __VA_ARGS__)                                                   \
    }                                                                                                        \
    template <class BbVisitor> prefix void BbJsonVisit(const Type& record, BbVisitor&& visit) {              \
        BB_JSON_FOR_EACH(BB_JSON_VISIT_FIELD, __VA_ARGS__)                                                   \
    }

#define BB_JSON_FIELDS(Type, ...) BB_JSON_FIELDS_WITH(inline, Type, __VA_ARGS__)
#define BB_JSON_FIELDS_IN_CLASS(Type, ...) BB_JSON_FIELDS_WITH(friend, Type, __VA_ARGS__)
