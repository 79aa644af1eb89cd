#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The amount of one nutrient in one logged intake.
struct DailyIntakeNutrientT
{
    int Nutr_No = 0;
    double Nutr_Val = 0;
};

using DailyIntakeNutrientsT = QList<DailyIntakeNutrientT>;

// A copy of one logged intake with its nutrient amounts, as the intake log holds it. NDB_ID is
// -1 when the intake is not a food, R_ID is -1 when it is not a recipe.
struct DailyIntakeT
{
    int PID = 0;
    QString FoodRecipe; // the "Food/Recipe" field
    QDate Date;
    QString MealType;
    double Amount = 0;
    QString Unit;
    int NDB_ID = -1;
    int R_ID = -1;
    DailyIntakeNutrientsT Nutrients;
};

using DailyIntakesT = QList<DailyIntakeT>;

// One logged intake as the edit dialog shows it: NDB_ID or R_ID says whether it is a food or a
// recipe (-1 for the other); the amount is a food's measures or a recipe's serves.
struct LoggedIntakeT
{
    int DIntake_ID = 0;
    QString FoodRecipe;
    QDate Date;
    QString MealType;
    double Amount = 0;
    QString Unit;
    int NDB_ID = -1;
    int R_ID = -1;

    bool isRecipe() const { return R_ID > 0 && NDB_ID <= 0; }
};

// What an edit of a logged intake sets: its day, meal and amount, and for a food the measure
// (description and grams of one unit). A recipe's serves are weighed against the recipe's own.
struct IntakeEditT
{
    QDate Date;
    QString MealType;
    double Amount = 0;
    QString Unit;
    double GramsPerUnit = 0;
};
