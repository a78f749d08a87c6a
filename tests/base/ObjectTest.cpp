/*
 * Checks the runtime class records that the DYNAMIC and SERIAL macros attach to CObject types:
 * lineage queries, checked downcasts and creation by class or by name, and then the text carried
 * by exceptions. The first two tests share a small chain in which CCircle derives from CShape and
 * CShape from CObject. The base named in each IMPLEMENT line has to match the C++ base, because
 * the lineage queries follow that record.
 */
#include "platform/base/Object.h"
#include "platform/base/Exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Declared dynamic but not serial, so its record answers lineage queries while CreateObject on it
// returns null.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_SERIAL(CCircle)
public:
    // A non-zero start value lets the test see that creation by name ran the initializer.
    int radius = 3;
};
// The last argument is the schema number that is read back as m_wSchema.
IMPLEMENT_SERIAL(CCircle, CShape, 2)

} // namespace

TEST(ObjectTest, RuntimeClassesKnowTheirLineage) {
    CCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));
    EXPECT_STREQ(circle.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_wSchema, 2u);
    EXPECT_TRUE(circle.IsSerializable());
    CObject* asObject = &circle;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, asObject), &circle);
    CException e;
    CObject* other = &e;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, other), nullptr);

    // The argument is evaluated once, so a list walk may step inside it.
    CObject* objects[] = {&e, &circle};
    int next = 0;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, objects[next++]), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, objects[next++]), &circle);
    EXPECT_EQ(next, 2);
}

TEST(ObjectTest, CreatesObjectsByClassAndByName) {
    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject(L"CCircle"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_EQ(static_cast<CCircle*>(byName.get())->radius, 3);
    EXPECT_EQ(CRuntimeClass::FromName("CShape"), RUNTIME_CLASS(CShape));
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
    // The cast picks the narrow overload, since a bare nullptr would fit the wide one just as
    // well.
    EXPECT_EQ(CRuntimeClass::CreateObject(static_cast<LPCSTR>(nullptr)), nullptr);
}

TEST(ObjectTest, ExceptionsReportTheirTextAndKind) {
    try {
        AfxThrowMemoryException();
    } catch (const CException& e) {
        EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CMemoryException)));
        // Eight characters hold seven of the message and the terminator, so the text is cut after
        // "Out of ".
        wchar_t text[8];
        EXPECT_TRUE(e.GetErrorMessage(text, 8));
        EXPECT_STREQ(text, L"Out of ");
    }
    wchar_t text[4] = L"abc";
    // With no message to give, the call returns false but still empties the buffer.
    EXPECT_FALSE(CUserException().GetErrorMessage(text, 4));
    EXPECT_STREQ(text, L"");
}
