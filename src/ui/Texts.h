// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Look.h"

#include <array>
#include <cstddef>
#include <string_view>

// Every text the program shows, in one place. The program speaks Russian; numbers in field
// texts use the decimal comma (see engine/NumberText.h).
namespace Texts {

inline constexpr std::string_view WindowCaption = "Генератор Зарвель";

// Button1_Start: idle, and while a picture it started is being developed.
inline constexpr std::string_view Develop = "Проявить";
inline constexpr std::string_view Stop = "Остановить";

// Button_povtor: idle, and during a continuous run.
inline constexpr std::string_view Continuous = "Непрерывно";
inline constexpr std::string_view ContinuousStop = "Стоп/Stop";

inline constexpr std::string_view Colour = "Цвет";
inline constexpr std::string_view Vary = "Изменить";
inline constexpr std::string_view VaryOneValue = "Слегка";
inline constexpr std::string_view VaryAllCoefficients = "Все коэф.";

inline constexpr std::string_view RangeHeading = "Диапазон";
inline constexpr std::string_view CoefficientsHeading = "Коэффицэнты";
inline constexpr std::string_view PointCountLabel = "Количество точек";
inline constexpr std::string_view InitialPointCount = "70000";

// "Масштаб 1:" + scale + "пикселам", joined without spaces.
inline constexpr std::string_view ScalePrefix = "Масштаб 1:";
inline constexpr std::string_view ScaleSuffix = "пикселам";

// Label_Time before the first picture, and "Время обработки " + seconds + "c" after one. The
// unit is the Latin letter c.
inline constexpr std::string_view TimeLabel = "Время обработки";
inline constexpr std::string_view TimePrefix = "Время обработки ";
inline constexpr std::string_view TimeSuffix = "c";

inline constexpr std::string_view OverflowWarning = "Уменьшите коэффициэнты!";

// What every coefficient field shows until the start-up writes the table into it.
inline constexpr std::string_view InitialFieldText = "0000";

// The letter labels left of the coefficient fields, in field order within a row.
inline constexpr std::array<std::string_view, 6> Letters = {"a", "b", "e", "c", "d", "f"};

// The help, StaticText1 .. StaticText5, read as one text. The first and the last paragraph
// are indented by eight spaces.
inline constexpr std::array<std::string_view, 5> Help = {
    "        Данная программа представляет собой фрактальный генератор основанный на статье "
    "о фракталах в научно-популярном журнале. Построение начинается нажатием кнопки "
    "«Проявить» или",
    "«Непрерывно». Каждая точка строится в соответствии со следующей зависимостью от "
    "преведущих: X=ax+by+e и Y=cx+dy+f. В черных полях и в виде набороа движков обозначена "
    "вероятность(расстоянием до преведущего значения) использования набора символов",
    "расположенных справа от них в два ряда. Кнопка «Изменить» изменяет либо одно из значений "
    "на 0.01 либо все коэффицыенты в пределах их разумного диапазона, в зависимости от "
    "положения соседнего переключателя, а также цвет  строящихся точек. При работе в",
    "непрерывном режиме появляется кнопка со следом которая оставляет или стирает результаты "
    "предыдущих построений.В поле количества точек можно определять количество строящихся "
    "точек от 1 до 100000000.",
    "        Данная программа не содержит какой либо логики по отбору наборов коэффицыэтов с "
    "«осмысленными» результатами и представляет собой лишь взаимодействие меж величинами "
    "введенными в поля и построение на их основе.",
};

// What points a new user to the rest: the drawing area's and the help's tooltip and
// description, and the menu's item that brings the help back (F1).
inline constexpr std::string_view MenuHint =
    "Правый щелчок или Shift+F10 — меню: примеры, раскраска, увеличение, копии";
inline constexpr std::string_view MenuHelp = "Справка";

// What a screen reader calls the controls that have no caption of their own. A field is
// "Порог, строка 3" or "Коэффициент a, строка 3"; its spin adds ": больше / меньше".
inline constexpr std::string_view ThresholdName = "Порог";
inline constexpr std::string_view FineThresholdName = "Порог точно";
inline constexpr std::string_view CoefficientName = "Коэффициент ";
inline constexpr std::string_view RowName = ", строка ";
inline constexpr std::string_view SpinNameSuffix = ": больше / меньше";
inline constexpr std::string_view PointCountSpinName = "Количество точек: больше / меньше";
inline constexpr std::string_view PictureName = "Картинка";
inline constexpr std::string_view StripName = "Полоса вероятностей";
inline constexpr std::string_view StripThresholdsPrefix = "Пороги: ";
inline constexpr std::string_view KeepTraceName = "Оставлять прежние картинки";
inline constexpr std::string_view EraseTraceName = "Стирать прежние картинки";

// The drawing area's context menu.
inline constexpr std::string_view MenuCopy = "Копировать";
inline constexpr std::string_view MenuCopyTable = "Копировать таблицу";
inline constexpr std::string_view MenuPasteTable = "Вставить таблицу";
inline constexpr std::string_view MenuUndo = "Отменить";
inline constexpr std::string_view MenuRedo = "Повторить";
inline constexpr std::string_view MenuExamples = "Примеры";

// The examples of the "Примеры" submenu, in the order of ExampleId.
inline constexpr std::array<std::string_view, 13> ExampleNames = {
    "Папоротник Барнсли",
    "Треугольник Серпинского",
    "Ковёр Серпинского",
    "Кривая Коха",
    "Снежинка Коха",
    "Дракон Хартера — Хейтуэя",
    "Двойной дракон",
    "Кривая Леви",
    "Кленовый лист",
    "Дерево",
    "Спираль",
    "Кристалл",
    "Пентадендрит",
};

inline constexpr std::string_view MenuCollage = "Отображения на картинке";
inline constexpr std::string_view MenuDensity = "Плотность";
// The look of the next pictures: how their points are coloured, from which palette, how
// smoothly, and the tone of their density.
inline constexpr std::string_view MenuColouring = "Раскраска";
inline constexpr auto ColouringNames = std::to_array<std::string_view>(
    {"Одним цветом", "По отображениям", "По последнему отображению"});
static_assert(ColouringNames.size() == std::size_t(Colouring::Count),
              "a name for each colouring, in the order of Colouring");
inline constexpr std::string_view MenuPalette = "Палитра";
inline constexpr std::string_view MenuSmoothing = "Сглаживание";
// For 1 to 4 cells along each side of a pixel.
inline constexpr std::array<std::string_view, 4> SmoothingNames = {"Нет", "2×", "3×", "4×"};
// "Фон": the colour under the pictures, the window's face, black, white or one of the colour
// dialog's, in that order.
inline constexpr std::string_view MenuBackground = "Фон";
inline constexpr auto BackgroundNames =
    std::to_array<std::string_view>({"Как у окна", "Чёрный", "Белый", "Другой…"});
// A picture on screen that its counts cannot show in the look chosen since: the window's title
// says so until the next picture, a note says it at once, and a screen reader hears it with the
// picture ("Генератор Зарвель — картинка в прежнем виде: новый вид со следующей").
inline constexpr std::string_view LookBehindTitle =
    " — картинка в прежнем виде: новый вид со следующей";
inline constexpr std::string_view LookBehindDescription =
    "Картинка в прежнем виде: новая раскраска, палитра или сглаживание будут со следующей";
inline constexpr std::string_view LookBehindNote =
    "Это покажет следующая картинка: нажмите «Проявить»";
inline constexpr std::string_view MenuTone = "Тон…";
// Why "Тон…" is greyed: the tone is that of the density.
inline constexpr std::string_view ToneNeedsDensity =
    "Тон меняет только картинки с «Плотностью»: включите её (Ctrl+D)";
// A picture drawn in a simpler look than the one chosen, for want of memory for its grid:
// "Не хватило памяти на сглаживание 4×: картинка сглажена 2×".
inline constexpr std::string_view LookSmoothingNoMemory = "Не хватило памяти на сглаживание ";
inline constexpr std::string_view LookSmoothedLess = ": картинка сглажена ";
inline constexpr std::string_view LookNotSmoothed = ": картинка без сглаживания";
inline constexpr std::string_view LookDensityNoMemory =
    "Не хватило памяти на плотность: картинка без неё";
inline constexpr std::string_view LookGridNoMemory =
    "Не хватило памяти на плотность и сглаживание: картинка без них";
inline constexpr std::string_view MenuBigCopy = "Копировать крупно";
inline constexpr std::string_view BigCopyNoMemory =
    "Крупной копии не хватило памяти: выберите меньший размер";
// Why a size of big copy is greyed: "Сетке этой копии нужно 2,8 ГБ памяти, а можно не больше
// 1,5 ГБ".
inline constexpr std::string_view BigCopyBeyond8K = "Копии больше 7680 × 4320 не бывает";
inline constexpr std::string_view BigCopyImageNeeds = "Картинке этой копии нужно ";
inline constexpr std::string_view BigCopyGridNeeds = "Сетке этой копии нужно ";
inline constexpr std::string_view BigCopyMemoryAllowed = " памяти, а можно не больше ";
inline constexpr std::string_view Gigabytes = " ГБ";
inline constexpr std::string_view Megabytes = " МБ";
inline constexpr std::string_view BigCopyReplaced =
    "Крупная копия отменена: в буфере обмена то, что скопировано после неё";
inline constexpr std::string_view MenuFit = "Вписать";
inline constexpr std::string_view MenuFitShortcut = "Home";

// What a screen reader hears of the maps drawn over the picture: which is selected and where
// the images of the picture's lower-left, lower-right and upper-left corners lie.
inline constexpr std::string_view CollageNoneSelected =
    "Отображения на картинке: Tab выбирает отображение, стрелки сдвигают его";
inline constexpr std::string_view CollageSelected = "Выбрано отображение строки ";
inline constexpr std::string_view CollageLowerLeft = ": левый нижний угол ";
inline constexpr std::string_view CollageLowerRight = ", правый нижний ";
inline constexpr std::string_view CollageUpperLeft = ", левый верхний ";

// The tone dialog: its title, its sliders and its buttons.
inline constexpr std::string_view ToneTitle = "Тон";
inline constexpr std::string_view ToneBrightness = "Яркость";
inline constexpr std::string_view ToneGamma = "Гамма";
inline constexpr std::string_view ToneVibrancy = "Сочность";
inline constexpr std::string_view ToneSoftness = "Мягкость";
inline constexpr std::string_view ToneFalloff = "Спад мягкости";
inline constexpr std::string_view DialogConfirm = "ОК";
inline constexpr std::string_view DialogCancel = "Отмена";

// Why a pasted text changed nothing; "Строка " + n + ": " comes before those about one line.
inline constexpr std::string_view PasteLinePrefix = "Строка ";
inline constexpr std::string_view PasteEmpty = "В буфере обмена нет текста";
inline constexpr std::string_view PasteImageWithoutTable = "В картинке нет таблицы";
inline constexpr std::string_view PasteTooLong =
    "Текст в буфере обмена слишком длинный для таблицы";
inline constexpr std::string_view PasteNoHeader =
    "нет заголовка «Порог a b e c d f» — это не таблица";
inline constexpr std::string_view PasteColumns = "нужно 7 чисел через табуляцию";
inline constexpr std::string_view PasteNotANumber = "не число";
inline constexpr std::string_view PasteTooLarge = "число слишком велико для поля (от 10¹⁵)";
inline constexpr std::string_view PasteTooManyRows = "в таблице больше 10 строк";
inline constexpr std::string_view PasteNoRows = "В таблице нет ни одной строки";
inline constexpr std::string_view PastePointCount = "число точек — только цифры";
inline constexpr std::string_view PasteColour = "цвет пишется как #RRGGBB";
inline constexpr std::string_view PasteColouring =
    "раскраска бывает «одним цветом», «по отображениям» или «по последнему отображению»";
inline constexpr std::string_view PastePalette = "нет палитры с таким названием";
// "яркость — число от 0,1 до 50", the range the tone dialog's slider has.
inline constexpr std::string_view PasteBrightness = "яркость";
inline constexpr std::string_view PasteGamma = "гамма";
inline constexpr std::string_view PasteVibrancy = "сочность";
inline constexpr std::string_view PasteSoftness = "мягкость";
inline constexpr std::string_view PasteFalloff = "спад мягкости";
inline constexpr std::string_view PasteBackground =
    "фон бывает «как у окна», «чёрный», «белый» или цветом #RRGGBB";
inline constexpr std::string_view PasteToneFrom = " — число от ";
inline constexpr std::string_view PasteToneTo = " до ";
// The same for tables as other programs write them.
inline constexpr std::string_view PasteNotATable =
    "не таблица: нет ни заголовка «Порог a b e c d f», ни «Имя {», ни 6 или 7 чисел";
inline constexpr std::string_view PasteNotARow = "не строка из 6 или 7 чисел";
inline constexpr std::string_view PasteNumberCount = "нужно 6 или 7 чисел, здесь "; // + count
// After "Строка n: " or "«name»: ".
inline constexpr std::string_view PasteThreeD = "трёхмерная таблица, здесь только плоские";
inline constexpr std::string_view PasteMixedCounts = "вероятность есть не во всех строках";
inline constexpr std::string_view PasteNegativeProbability = "вероятность меньше нуля";
inline constexpr std::string_view PasteCommaAmbiguous =
    "запятая может быть и десятичной, и разделителем чисел";
inline constexpr std::string_view PasteCommaMixed =
    "запятая здесь не такая, как в строках выше: в одних она десятичная, в других разделяет "
    "числа";
inline constexpr std::string_view PasteZeroProbabilities = "Все вероятности равны нулю";
// "В таблице не больше 10 строк, в тексте " + n + " отображений", the word agreeing with n.
inline constexpr std::string_view PasteTooManyMaps = "В таблице не больше 10 строк, в тексте ";
inline constexpr std::string_view MapsOne = " отображение";
inline constexpr std::string_view MapsFew = " отображения";
inline constexpr std::string_view MapsMany = " отображений";
// "Таблица «" + name + "» не закрыта скобкой «}»"; without a name, the plain form.
inline constexpr std::string_view PasteUnclosedNamed = "Таблица «";
inline constexpr std::string_view PasteUnclosedEnd = "» не закрыта скобкой «}»";
inline constexpr std::string_view PasteUnclosed = "Таблица не закрыта скобкой «}»";
// A table taken from a text of several: "Взята таблица «" + name + "»".
inline constexpr std::string_view PasteTakenNamed = "Взята таблица «";
inline constexpr std::string_view PasteTakenEnd = "»";
inline constexpr std::string_view PasteTaken = "Взята первая таблица текста";

// The tooltips of a row's fields: "Доля точек: " + percent + " %", then the two measures of
// shrinking, then the warning for a map that does not contract.
inline constexpr std::string_view TipShare = "Доля точек: ";
inline constexpr std::string_view TipPercent = " %";
inline constexpr std::string_view TipDeterminant = "Сжатие площади |ad − bc|: ";
inline constexpr std::string_view TipStretch = "Наибольшее растяжение: ";
inline constexpr std::string_view TipNotContracting =
    "Это отображение не сжимает: картинка может разлететься.";
// The strip's tooltip: the heading, then "Строка " + row + ": " + percent + " %" a line.
inline constexpr std::string_view TipStripHeading = "Доли точек по строкам:";
inline constexpr std::string_view TipStripRow = "Строка ";

// The view: a zoom refused, and what the gauge says of a picture that fills its view,
// "Точек в окне: 734 из 3000, итераций: 1200000 из 3000000" while it develops.
inline constexpr std::string_view ZoomTooDeep =
    "Глубже нельзя: точности чисел не хватит, чтобы точки легли на свои места";
inline constexpr std::string_view ZoomTooFar = "Дальше отдалять некуда";
inline constexpr std::string_view FillInView = "Точек в окне: ";
inline constexpr std::string_view FillOf = " из ";
inline constexpr std::string_view FillIterations = ", итераций: ";
// Once done: "Точек в окне: 3000 — за 1234567 итераций", the limit of iterations reached,
// "Точек в окне: 734 из 3000 — предел в 3000000 итераций", or stopped by the user,
// "Точек в окне: 734 из 3000 — остановлено после 120000 итераций".
inline constexpr std::string_view FillReachedIn = " — за ";
inline constexpr std::string_view FillLimit = " — предел в ";
inline constexpr std::string_view FillStopped = " — остановлено после ";
inline constexpr std::string_view FillIterationsEnd = " итераций";
// A view from 16 times the fit's scale on is drawn straight from the parts of the fractal that
// it shows; where it cannot be, the gauge's words end with why it fills as slowly as closer in:
// "…, итераций: 1200000 из 3000000. Медленно: отображение 3 не сжимает".
inline constexpr std::string_view DeepSlow = ". Медленно: ";
inline constexpr std::string_view DeepUnselectedDraws =
    "пороги не выбирают отображения для части точек";
inline constexpr std::string_view DeepNotContractingRow = "отображение ";
inline constexpr std::string_view DeepNotContracting = " не сжимает";
inline constexpr std::string_view DeepNotFiniteRow = "в строке ";
inline constexpr std::string_view DeepNotFiniteInRow = " бесконечное число";
inline constexpr std::string_view DeepNotFinite = "масштаб вида не число";
inline constexpr std::string_view DeepEmptyView = "фрактал не попадает в окно";
inline constexpr std::string_view DeepTooMany = "в окне слишком много частей фрактала";

} // namespace Texts
