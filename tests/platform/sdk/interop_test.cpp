/*
 * Exercises calls by method name between C++ and the Java-style object layer, with small C++
 * classes playing the Java side. A static call looks up a class registered in JavaVm and gets a
 * Counter back, whose method table picks an entry by name and argument types. A failing call made
 * through JavaObject or JavaClass answers a default value and raises the JavaVm failure count by
 * one, whereas Invoke on a proxy lets the JavaException reach the caller. The registry is shared
 * through JavaVm::Get(), so the fixture registers its class before each test and removes it
 * afterwards.
 */
#include "platform/sdk/JavaInterop.h"
#include "platform/sdk/JavaMethodTable.h"
#include "platform/sdk/JavaProxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine::java;

namespace {

// An object with a few typed methods, one of them overloaded.
class Counter : public IJavaInstance {
public:
    Counter() {
        methods.Def("add", [this](int n) { total += n; });
        // Scales by ten so that the total shows which overload ran: 0.5 adds 5 here, while the int
        // overload would have added 0.
        methods.Def("add", [this](double d) { total += static_cast<int>(d * 10); });
        methods.Def("total", [this] { return total; });
        methods.Def("label",
                    [](const std::string& prefix, bool loud) { return loud ? prefix + "!" : prefix; });
        methods.Def("ratio", [] { return 0.25; });
        methods.Def("self", [this] { return JavaObject(self.lock()); });
        methods.Def("fail", []() -> bool { throw JavaException("boom"); });
        methods.Def("isNull", [](JavaObject o) { return o.IsNull(); });
    }
    std::string ClassName() const override { return "test.Counter"; }
    JavaValue Invoke(std::string_view method, const JavaArgs& args) override {
        return methods.Invoke(ClassName(), method, args);
    }
    // Weak because a shared pointer to the object itself would keep it alive for good. It stays
    // empty until create fills it in.
    std::weak_ptr<Counter> self;
    int total = 0;

private:
    JavaMethodTable methods;
};

class CounterClass : public IJavaClass {
public:
    JavaValue InvokeStatic(std::string_view method, const JavaArgs& args) override {
        if (method == "create" && args.empty()) {
            auto c = std::make_shared<Counter>();
            // This cannot happen in the constructor, because no shared_ptr owns the object yet.
            // Without it, lock() in the "self" method would yield a null pointer.
            c->self = c;
            return JavaObject(c);
        }
        throw JavaException("no static " + std::string(method));
    }
};

class InteropTest : public ::testing::Test {
protected:
    void SetUp() override { JavaVm::Get().RegisterClass("test.Counter", cls); }
    void TearDown() override { JavaVm::Get().UnregisterClass("test.Counter", cls.get()); }
    // GoogleTest builds a new fixture for each test, so each test registers a class object with
    // its own address, and TearDown uses that address to remove exactly this one.
    std::shared_ptr<CounterClass> cls = std::make_shared<CounterClass>();
};

TEST_F(InteropTest, StaticAndInstanceCallsWithTypedArgumentsAndResults) {
    JavaObject obj = JavaClass("test.Counter").CallStatic<JavaObject>("create");
    ASSERT_FALSE(obj.IsNull());
    EXPECT_EQ(obj.ClassName(), "test.Counter");
    obj.Call("add", 3);
    obj.Call("add", 0.5); // the double overload
    EXPECT_EQ(obj.Call<int>("total"), 8);
    EXPECT_EQ(obj.Call<std::string>("label", "hi", true), "hi!");
    EXPECT_EQ(obj.Call<std::string>("label", std::string("hi"), false), "hi");
    EXPECT_DOUBLE_EQ(obj.Call<double>("ratio"), 0.25);
    EXPECT_EQ(obj.Call<JavaObject>("self"), obj);
    EXPECT_TRUE(obj.Call<bool>("isNull", JavaObject()));
    EXPECT_FALSE(obj.Call<bool>("isNull", obj));
}

TEST_F(InteropTest, FailuresAreLoggedAndAnswerTheDefault) {
    JavaObject obj = JavaClass("test.Counter").CallStatic<JavaObject>("create");
    struct Case {
        const char* what;
        std::function<bool()> callIsDefault;
    };
    // Each entry makes one call that must fail in its own way and returns whether the answer was
    // the default of the requested type: a null object, 0, an empty text, false or 0.0.
    const std::vector<Case> cases = {
        {"missing class", [] { return JavaClass("no.Such").CallStatic<JavaObject>("create").IsNull(); }},
        {"missing static", [] { return JavaClass("test.Counter").CallStatic<JavaObject>("nope").IsNull(); }},
        {"missing method", [&] { return obj.Call<int>("nope") == 0; }},
        {"wrong argument type", [&] { return obj.Call<std::string>("label", 1, true).empty(); }},
        {"wrong argument count", [&] { return obj.Call<std::string>("label", "x").empty(); }},
        {"wrong result type", [&] { return obj.Call<std::string>("total").empty(); }},
        {"error inside", [&] { return obj.Call<bool>("fail") == false; }},
        {"null object", [] { return JavaObject().Call<double>("ratio") == 0.0; }},
    };
    for (const auto& c : cases) {
        // Read again for each case, since the count is shared and keeps growing. Comparing with
        // before + 1 also catches a failure that is counted twice.
        int64_t before = JavaVm::Get().FailedCalls();
        EXPECT_TRUE(c.callIsDefault()) << c.what;
        EXPECT_EQ(JavaVm::Get().FailedCalls(), before + 1) << c.what;
    }
    EXPECT_EQ(obj.Call<int>("total"), 0); // nothing half-applied
}

// The pointer passed to UnregisterClass must match the registered object. A late clean-up by an
// old owner therefore cannot remove a class that has since been registered anew. TearDown then
// repeats the removal for a name that is already gone, which has to be harmless.
TEST_F(InteropTest, UnregisterOnlyRemovesTheExpectedClass) {
    auto other = std::make_shared<CounterClass>();
    JavaVm::Get().UnregisterClass("test.Counter", other.get());
    EXPECT_NE(JavaVm::Get().FindClass("test.Counter"), nullptr);
    JavaVm::Get().UnregisterClass("test.Counter", cls.get());
    EXPECT_EQ(JavaVm::Get().FindClass("test.Counter"), nullptr);
}

class Listener : public JavaProxy {
public:
    Listener() : JavaProxy("test.Listener") {
        // Casting to int keeps std::to_string from printing decimals, so true, "x" and 7.0 are
        // logged as "Tx7".
        On("onEvent", [this](bool flag, std::string text, double value) {
            log.push_back(std::string(flag ? "T" : "F") + text + std::to_string(static_cast<int>(value)));
        });
        On("onEvent", [this](std::string a, std::string b) { log.push_back(a + "+" + b); });
        On("size", [this] { return static_cast<int>(log.size()); });
    }
    std::vector<std::string> log;
};

TEST(JavaProxyTest, DispatchesByNameAndArgumentTypes) {
    auto listener = std::make_shared<Listener>();
    JavaObject obj(listener);
    EXPECT_EQ(obj.ClassName(), "test.Listener");
    obj.Call("onEvent", true, "x", 7.0);
    obj.Call("onEvent", "a", "b");
    // Java null passes for a String parameter and arrives as an empty text.
    listener->Invoke("onEvent", {JavaValue{}, std::string("c")});
    EXPECT_EQ(listener->log, (std::vector<std::string>{"Tx7", "a+b", "+c"}));
    EXPECT_EQ(obj.Call<int>("size"), 3);
    // The signature holds one letter per parameter: Z for bool, S for string, D for double. The
    // name alone is not enough, as the "S" check below shows.
    EXPECT_TRUE(listener->Implements("onEvent", "ZSD"));
    EXPECT_FALSE(listener->Implements("onEvent", "S"));
    EXPECT_THROW(listener->Invoke("onEvent", {std::string("only one")}), JavaException);
    EXPECT_THROW(listener->Invoke("unknown", {}), JavaException);
}

// A null JavaObject still counts as an object and gives O, while an empty JavaValue gives V, so
// the two kinds of null remain distinguishable.
TEST(JavaSignatureTest, OneCodePerArgument) {
    JavaArgs args{true, int32_t{1}, 2.0, std::string("s"), JavaObject(), JavaValue{}};
    EXPECT_EQ(SignatureOf(args), "ZIDSOV");
}

} // namespace
