#include "cp1251validator.h"

#include "cp1251.h"

QValidator::State Cp1251Validator::validate(QString& input, int& pos) const
{
    qsizetype kept = 0;
    int newPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (!cp1251::KeptInField(input[i].unicode())) {
            if (i < pos)
                --newPos;
        } else {
            input[kept++] = input[i];
        }
    }
    input.truncate(kept);
    pos = newPos;
    return Acceptable;
}
