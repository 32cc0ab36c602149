// How fast typed and pasted input turns into keys: a long paste of Czech text
// with cursor and function key sequences in between, byte by byte as the
// terminal reads it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/key_decoder.h"

namespace {

std::string PastedInput(int repeats) {
  std::string input;
  for (int i = 0; i < repeats; ++i) input += "Příliš žluťoučký kůň úpěl ďábelské ódy \x1b[A\x1b[6~\x1bOP\r";
  return input;
}

void BM_DecodePaste(benchmark::State& state) {
  const std::string input = PastedInput(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    dorano::KeyDecoder decoder;
    int keys = 0;
    for (const char byte : input) {
      decoder.Feed(static_cast<uint8_t>(byte), 0);
      while (decoder.HasKey()) {
        benchmark::DoNotOptimize(decoder.TakeKey());
        ++keys;
      }
    }
    benchmark::DoNotOptimize(keys);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_DecodePaste)->Arg(1)->Arg(250);

}  // namespace

BENCHMARK_MAIN();
