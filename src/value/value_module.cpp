#include "value/value_module.hpp"

namespace vesko::value {

// Every function of the module exists from the start and no state needs building; the call only
// marks the module's place in the start order.
void initializeValueModule() {}

}  // namespace vesko::value
