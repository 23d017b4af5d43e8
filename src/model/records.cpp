/*
 * Fills every discipline's class of a new competitor record with Int.
 */
#include "model/records.h"

namespace karvio {

TKilpailija::TKilpailija()
{
    for (FixedText<6> &luokka : Luokka)
        luokka.setBytes(classes::Int);
}

} // namespace karvio
