// The language of the texts a language test program is linked with ("en",
// "it" or "sp"): the tests are compiled once and linked once per language.
#pragma once

const char* texts_language();
