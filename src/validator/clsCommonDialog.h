// A class the program holds but never creates; its initialise and terminate events do nothing.
#pragma once

namespace validator {

class clsCommonDialog {};

}  // namespace validator
