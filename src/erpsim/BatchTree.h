// The batch tree of a record batch as the bridge hands it over, every part read by member name,
// counts 32-bit and positions from 0:
//
//   tree         sizeRecord, getRecordAt(i), sizeBlock, getBlockAt(i)
//   block        sizeBlockEntry, getBlockEntryAt(i)
//   block entry  getRepblock1 .. getRepblock5
//   record       sizeField, getFieldAt(i)
//   field        getFieldtype, getCellname, getValue
//
// The repeating fields of a request make one block, one entry each: the field's name, its
// dictionary field, the number of values the request sends for it, its group's id, and 1 for a
// group-by field (else 0).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "erpsim/RequestContent.h"
#include "platform/bridge/OutputObject.h"

namespace erpsim {

std::shared_ptr<platform::bridge::OutputObject> NewBatchTree(
    std::vector<std::vector<SentField>> records, std::span<const RepeatingField> repeating);

}  // namespace erpsim
