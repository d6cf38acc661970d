#pragma once
// "Вставка": how a pasted fragment goes in. The fields keep the names of the
// dialog's controls; the modal runner (TModalDialogs::RunInsDlg) fills them.
#include <string>

struct TInsDlgData {
    std::string Caption = "Вставка";
    bool cbUnion = false;  // "Объединять узлы в случае совпадения"
    bool cbBreak = false;  // "Вставить с разрывом"
    // "Приращения узла вставки", in the model's length unit.
    float EditDX = 0.0f, EditDY = 0.0f, EditDZ = 0.0f;
    int rbTransform = 0;  // "Нет", "Повернуть", "Отразить"
    // "Углы поворота вокруг базового узла", degrees.
    float EditRX = 0.0f, EditRY = 0.0f, EditRZ = 0.0f;
    // "Вектор нормали плоскости отражения".
    float EditNX = 0.0f, EditNY = 0.0f, EditNZ = 1.0f;
};
