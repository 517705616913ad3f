// Tests of what every drawing of the figure says and scales: the stretches
// for a width, the one scale of the three strips, and the words.
#include "figure.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using metod::Method;
using metod::Stretch;

TEST(Figure, StretchesForAWidthStayWithinOneAndSixHundred)
{
    EXPECT_EQ(metod::StretchesFor(0), 1u);
    EXPECT_EQ(metod::StretchesFor(1), 1u);
    EXPECT_EQ(metod::StretchesFor(450), 450u);
    EXPECT_EQ(metod::StretchesFor(600), 600u);
    EXPECT_EQ(metod::StretchesFor(1200), 600u);
}

TEST(Figure, OneScaleLinearUntilABarWouldBeUnderAPixel)
{
    const std::vector<Stretch> few = {{1, 2, 64, 0}, {3, 4, 1, 1}};
    const std::vector<Stretch> none = {{1, 2, 0, 0}, {3, 4, 0, 0}};
    const std::vector<Stretch> many = {{1, 2, 65, 0}, {3, 4, 1, 1}};
    {
        const std::vector<const std::vector<Stretch>*> all = {&few, &none};
        const metod::FigureScale scale(all, 64);
        EXPECT_TRUE(scale.linear());
        EXPECT_EQ(scale.most(), 64u);
        EXPECT_DOUBLE_EQ(scale.Height(64), 64);
        EXPECT_DOUBLE_EQ(scale.Height(1), 1);
        EXPECT_DOUBLE_EQ(scale.Height(0), 0);
        EXPECT_EQ(scale.Caption(), "Высота столбика — число сравнений на отрезке; шкала линейная.");
    }
    {
        // 1 of 65 on 64 pixels would be under one: the scale of all three
        // strips turns logarithmic, and every bar with work keeps a pixel.
        const std::vector<const std::vector<Stretch>*> all = {&few, &many};
        const metod::FigureScale scale(all, 64);
        EXPECT_FALSE(scale.linear());
        EXPECT_DOUBLE_EQ(scale.Height(65), 64);
        EXPECT_GE(scale.Height(1), 1);
        EXPECT_LT(scale.Height(64), 64);
        EXPECT_EQ(scale.Caption(),
                  "Высота столбика — число сравнений на отрезке; шкала логарифмическая.");
    }
    const std::vector<const std::vector<Stretch>*> empty = {&none};
    EXPECT_TRUE(metod::FigureScale(empty, 64).linear());
    EXPECT_DOUBLE_EQ(metod::FigureScale(empty, 64).Height(0), 0);
}

TEST(Figure, LabelsBusiestStretchAndPlaces)
{
    const std::vector<Stretch> profile = {{1, 3, 4, 2}, {4, 6, 9, 1}, {7, 8, 9, 3}};
    EXPECT_EQ(metod::StripLabel(Method::BoyerMoore, profile),
              "Бауэр-Мур — Сравнений : 22, Сдвигов : 6");
    EXPECT_EQ(metod::StretchText(profile[1]), "позиции 4–6: сравнений 9, сдвигов 1");
    EXPECT_EQ(metod::Busiest(profile), 1u); // the first of the busiest
    EXPECT_EQ(metod::BusiestText(Method::Kmp, profile),
              "Кнут-Морис-Пратт: больше всего работы на отрезке позиции 4–6: сравнений 9, "
              "сдвигов 1.");
    EXPECT_EQ(metod::Busiest({}), 0u);
    EXPECT_EQ(metod::BusiestText(Method::Simple, {}), "Простой поиск: шагов нет.");
    EXPECT_EQ(metod::StretchAt(profile, 0), 0u);
    EXPECT_EQ(metod::StretchAt(profile, 3), 0u);
    EXPECT_EQ(metod::StretchAt(profile, 4), 1u);
    EXPECT_EQ(metod::StretchAt(profile, 8), 2u);
    EXPECT_EQ(metod::StretchAt(profile, 40), 2u); // past the end: the last
    EXPECT_EQ(metod::StretchValue(profile, 2, false),
              "Отрезок 3 из 3, позиции 7–8: сравнений 9, сдвигов 3");
    EXPECT_EQ(metod::StretchValue(profile, 0, true),
              "Отрезок 1 из 3, позиции 1–3: сравнений 4, сдвигов 2; здесь текущий шаг");
    EXPECT_EQ(metod::StretchValue({}, 0, false), "Нет отрезков");
}

} // namespace
