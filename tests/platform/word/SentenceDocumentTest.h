// A Word with a new document holding one sentence, and ranges over its characters: what the
// bookmark tests put their names on.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "tests/support/WordFixture.h"

namespace platform::word {

class SentenceDocumentTest : public ::testing::Test {
 protected:
  SentenceDocumentTest() : word(fixture.StartWord()), document(word->Documents()->Add()) {
    word->Selection()->SetText("Dear customer, your order has been shipped.");
  }

  std::shared_ptr<Range> Words(long start, long end) {
    auto range = document->Content();
    range->SetStart(start);
    range->SetEnd(end);
    return range;
  }

  testing_support::WordFixture fixture;
  std::shared_ptr<Application> word;
  std::shared_ptr<Document> document;
};

}  // namespace platform::word
