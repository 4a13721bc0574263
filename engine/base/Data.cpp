/*
 * Copies bytes into the buffer; null or zero-sized input leaves it empty.
 */
#include "engine/base/Data.h"

namespace eng {

const Data Data::Null;

void Data::copy(const unsigned char* bytes, size_t size) {
    if (!bytes || size == 0) {
        bytes_.clear();
        return;
    }
    bytes_.assign(bytes, bytes + size);
}

}  // namespace eng
